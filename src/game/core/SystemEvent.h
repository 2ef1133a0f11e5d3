// The application events that the device sends, as the game's services and scenes hear them on the bus.
#pragma once

namespace game {

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };
struct SystemEvent {
    SystemEventType type;
};
inline constexpr const char* kSystemEvent = "system";

} // namespace game

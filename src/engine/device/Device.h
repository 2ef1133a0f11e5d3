// What the game knows of the device it runs on, and the services the device offers beside drawing, sound,
// files and the network. Alerts and the activity indicator are drawn in the window, so they work headless.
#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Store { Apple, Google, None };

/// The three screens the game is laid out for, in pixels, upright.
enum class ScreenShape { Phone, TallPhone, Tablet };
Size pixelSize(ScreenShape shape);
std::string_view screenShapeName(ScreenShape shape); // "640x960", "640x1136", "768x1024"
/// The points the screen shows: the 320 by 480 content area letter-boxed onto it, aligned to the top
/// left, so 320x480, 320x568 and, on the tablet, 360x480.
Size stagePoints(ScreenShape shape);

enum class Orientation { Portrait, Landscape };

struct DeviceFacts {
    ScreenShape screen = ScreenShape::Phone;
    /// The primary tag of the device's language, such as "en" or "pt".
    std::string language = "en";
    std::string deviceId;
    std::string deviceName;
    Store store = Store::Apple;
    bool isSimulator = false;
};

struct AlertButton {
    std::string label;
};

class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceFacts& facts() const = 0;

    /// Opens a web address or a mail address in the desktop's program; false when nothing took it.
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool composeMail(const std::string& to, const std::string& subject, const std::string& body) = 0;
    /// The number on the app's icon.
    virtual void setBadge(int number) = 0;
    /// Shows a desktop notification now; the reminders' stand-in uses it.
    virtual void notify(const std::string& text) = 0;
    /// Turns the window so that the game's portrait stage is seen sideways, or upright again.
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
};

/// A native alert: a title, a message and up to three buttons; `onChoice` gets the index of the one tapped.
struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> onChoice;
};

} // namespace engine

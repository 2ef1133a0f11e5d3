// The build's constants: its version, the store it targets, the device it runs on, and the identifiers
// that the build settings give it. Filled once at start-up, then read only.
#pragma once

#include "engine/device/Device.h"

#include <string>

namespace game {

struct App {
    int version = 12200;
    /// "apple", "google" or "none" (the simulator).
    std::string platform;
    std::string deviceID;
    std::string deviceName;
    bool isDebug = false;
    bool isSimulator = false;
    std::string iOS_id;
    std::string android_package;
    std::string facebookAppID;
    /// The analytics key; empty for a build for no store that is not a debug build.
    std::string flurryID;
    /// The video ads' application id; empty as above.
    std::string vungleID;
};

/// The constants for this device, with the identifiers from the build settings.
App makeApp(const engine::DeviceFacts& device, bool isDebug);

std::string storeName(engine::Store store);

} // namespace game

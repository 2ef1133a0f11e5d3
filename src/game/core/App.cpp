/*
 * Fills the App record in one pass: the platform name is settled first, then the analytics and ad
 * identifiers are chosen from it and the debug flag.
 */
#include "game/core/App.h"

#include "game/core/BuildSettings.h"

namespace game {

std::string storeName(engine::Store store) {
    switch (store) {
    case engine::Store::Apple: return "apple";
    case engine::Store::Google: return "google";
    case engine::Store::None: return "none";
    }
    return "none";
}

App makeApp(const engine::DeviceFacts& device, bool isDebug) {
    App app;
    // A simulator counts as no store whatever its device facts say, so a build without the debug
    // flag gets neither an analytics key nor an ad id there.
    app.platform = device.isSimulator ? "none" : storeName(device.store);
    app.deviceID = device.deviceId;
    app.deviceName = device.deviceName;
    app.isDebug = isDebug;
    app.isSimulator = device.isSimulator;
    app.iOS_id = settings::kAppleStoreId;
    app.android_package = settings::kAndroidPackage;
    app.facebookAppID = settings::kSocialAppId;

    const bool apple = app.platform == "apple";
    const bool google = app.platform == "google";
    if (isDebug)
        app.flurryID = settings::kAnalyticsKeyDebug;
    else if (apple)
        app.flurryID = settings::kAnalyticsKeyApple;
    else if (google)
        app.flurryID = settings::kAnalyticsKeyGoogle;
    // A debug build takes the Apple ad id on every platform, Google included.
    if (isDebug || apple)
        app.vungleID = settings::kAdIdApple;
    else if (google)
        app.vungleID = settings::kAdIdGoogle;
    return app;
}

} // namespace game

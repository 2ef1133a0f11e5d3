// Draws every alert in every language on a plain stage, as the presenter shows it, and writes the
// pictures to the folder named by ZIBU_SHOTS, so that they can be looked at. Skipped without it.
#include "KitFixture.h"
#include "desktop/Window.h"
#include "game/gui/builders/GenericAlerts.h"

#include <cstdlib>

namespace game::testing {
namespace {

// Eight alerts in three languages make 24 pictures, named like "noInternet-en.png". One window,
// run and kit serve them all; the texts, builder and alerts are made anew for each language, and
// the root is emptied before each picture.
TEST(AlertShots, DrawEachAlertInEachLanguage) {
    const char* folder = std::getenv("ZIBU_SHOTS");
    // The skip returns from the test here, before any window or folder is made.
    if (!folder)
        GTEST_SKIP() << "set ZIBU_SHOTS to a folder to draw the alerts";
    std::filesystem::create_directories(folder);

    desktop::Window window{{.headless = true}};
    engine::testing::QuietAudio audio;
    engine::testing::OfflineHttp http;
    // A scratch folder for the files the database and kit work with, kept apart from the pictures
    // and removed at the end.
    const auto documents = std::filesystem::temp_directory_path() / "zibu-alert-shots";
    std::filesystem::create_directories(documents);
    KitFiles files{documents};
    engine::testing::StillDevice device;
    engine::ManualClock clock{1'700'000'000};
    engine::Platform platform{window.renderer(), audio, http, files, device, clock};
    engine::Runtime run(platform, 7);
    DatabaseManager database{files, clock, [] { return std::string("en"); }};
    database.init();
    GUIKit kit(platform);

    struct Shot {
        std::string name;
        // Takes the alerts as an argument because the list outlives them: each language has its
        // own GenericAlerts.
        std::function<std::unique_ptr<AlertWindow>(GenericAlerts&)> build;
        bool closeButton = true;
    };
    const std::vector<Shot> shots{
        {"noInternet", [](GenericAlerts& alerts) { return alerts.newNoInternetWindow(); }},
        {"genericError", [](GenericAlerts& alerts) { return alerts.newGenericError(); }},
        {"backupNotFound", [](GenericAlerts& alerts) { return alerts.newBackupNotFound(); }},
        {"noMessages", [](GenericAlerts& alerts) { return alerts.newNoMessagesWindow(); }},
        {"noMoreVideos", [](GenericAlerts& alerts) { return alerts.newNoVideosAvailableWindow(); }},
        {"needLevel10", [](GenericAlerts& alerts) { return alerts.newReachLevel10ToEnterWindow(); }},
        {"confirmReject", [](GenericAlerts& alerts) { return alerts.newRejectLinkSent("Bubblegum", "7"); }},
        {"waitingLinkAnswer", [](GenericAlerts& alerts) { return alerts.newWaitingLinkAnswer("Bubblegum"); },
         false},
    };
    for (const std::string language : {"en", "es", "pt"}) {
        LanguageManager languages(language);
        // A key handed to this callback fails the test without stopping it, so the remaining
        // pictures are still drawn.
        UserText texts(database, languages, [](std::string_view key) { ADD_FAILURE() << key; });
        GUIBuilder builder(run, kit, texts);
        GenericAlerts alerts(run, kit, builder, texts, nullptr);
        for (const Shot& shot : shots) {
            run.root().removeChildren();
            // The game beneath, dimmed as the presenter dims it.
            auto& game = run.root().add<engine::Rectangle>(320.f, 480.f);
            game.setAnchor(0, 0);
            game.setFillColor(0.55f, 0.8f, 0.6f);
            auto& dim = run.root().add<engine::Rectangle>(320.f, 480.f);
            dim.setAnchor(0, 0);
            dim.setFillColor(0, 0, 0, 0.7f);

            std::unique_ptr<AlertWindow> made = shot.build(alerts);
            // The reference is taken before the pointer is moved into the root, since `made` may
            // not be used afterwards.
            AlertWindow& alert = *made;
            run.root().adopt(std::move(made), std::nullopt);
            alert.setPosition(160, 240);
            if (shot.closeButton) {
                auto& close =
                    alert.add<engine::Image>(kit.sheets().frame("globalatlas", "close"), 40.f, 40.f);
                // Measured from the alert's middle, so the button follows the height, which varies
                // with the text: an innerHeight of 200 would put it at y = -150.
                close.setPosition(137, -alert.innerHeight() / 2 - 50);
            }
            run.step();
            // The 320 by 480 stage is captured at twice its size, so each point becomes 2 by 2
            // pixels.
            const engine::RgbaImage picture =
                window.renderer().capture(run.drawFrame(), {320, 480}, 640, 960);
            EXPECT_TRUE(
                picture.savePng(std::filesystem::path(folder) / (shot.name + "-" + language + ".png")));
        }
    }
    std::filesystem::remove_all(documents);
}

} // namespace
} // namespace game::testing

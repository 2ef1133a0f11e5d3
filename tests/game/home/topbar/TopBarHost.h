// A whole game, headless, on a small screen of its own that carries the top bar the way the home does: it
// builds the bar, passes the current-scene calls on to it, and has a bright backdrop with a "camera" in the
// middle that hides while a photo is taken. Photos go to a pictures folder inside the test's data folder.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/GameScene.h"
#include "game/core/GlobalData.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/popups/PopupTable.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/home/topbar/TopBarView.h"
#include "game/services/GameHooks.h"
#include "journeys/Journey.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

namespace testing_home {

inline constexpr const char* kHostName = "tests.TopBarHost";
/// The backdrop's colour, and the "camera" drawn over the middle of the screen.
inline constexpr engine::Color kBackdrop = engine::Color::rgb(0.2f, 0.6f, 0.3f);
inline constexpr engine::Color kCamera = engine::Color::rgb(0.9f, 0.1f, 0.7f);

class TopBarHost : public game::GameScene {
public:
    TopBarHost(engine::Runtime& runtime, game::ClassManager& classes)
        : GameScene(runtime), classes_(classes) {}

    void create(engine::Group& view, const std::any&) override {
        const auto stage = runtime().stageSize();
        auto& backdrop = view.add<engine::Rectangle>(stage.width * 2, stage.height * 2);
        backdrop.setFillColor(kBackdrop.r, kBackdrop.g, kBackdrop.b);
        auto& camera = view.add<engine::Rectangle>(40, 40);
        camera.setPosition(classes_.get<game::CustomFramework>().middleX,
                           classes_.get<game::CustomFramework>().middleY);
        camera.setFillColor(kCamera.r, kCamera.g, kCamera.b);
        camera_ = camera;
        bar = classes_.get<game::TopBarClass>().createView(view);
    }
    void didShow() override {
        bar->updateView();
        bar->updateMoney();
    }
    void refreshStats() override { bar->updateView(); }
    void updateMoney(bool gained) override { bar->updateMoney(gained); }
    void addMoneyWithFloatingCoinsFromPosition(int amount, float x, float y) override {
        bar->newFloatingCoinFromPosXAndPosY(amount, x, y);
    }
    void hideCamera() override {
        camera_->isVisible = false;
        ++cameraHidden;
    }
    void showCamera() override { camera_->isVisible = true; }

    engine::Handle<game::TopBarView> bar;
    int cameraHidden = 0;

private:
    game::ClassManager& classes_;
    engine::Handle<engine::Rectangle> camera_;
};

/// A named pet on the host screen, with what went out as `MissionEvent` and as popup requests recorded.
class TopBarTest : public journeys::JourneyTest {
protected:
    game::TopBarView& open(const journeys::JourneyOptions& options = {}) {
        journey = start(options);
        auto& classes = journey->game().classes();
        auto& data = classes.get<game::GlobalData>();
        data.userData.zibuName = "Pipo";
        auto& runtime = journey->game().runtime();
        runtime.scenes().add(
            kHostName, [&classes](engine::Runtime& r) { return std::make_unique<TopBarHost>(r, classes); });
        recorder_ = std::make_unique<engine::Owner>(runtime);
        recorder_->listen(std::string(game::events::MissionEvent), [this](const engine::Event& event) {
            if (const auto* params = event.get<game::MissionEventParams>())
                missions.push_back(params->action);
        });
        for (const char* request : {"buyCoins", "showTopBarOptions"})
            recorder_->listen(request,
                              [this, request](const engine::Event&) { requests.push_back(request); });
        // The windows the bar asks for come with other screens; plain windows stand in for them here.
        auto& table = classes.get<game::PopupTable>();
        const auto& builder = classes.get<game::GUIBuilder>();
        for (const auto* request :
             {&game::popups::buyCoins, &game::popups::showTopBarOptions, &game::popups::notEnoughMoney})
            if (!table.hasConstructor(request->row.name))
                table.setConstructor(*request, [&builder]() {
                    return std::unique_ptr<game::PopupWindow>(builder.newGenericWindowWithSizeAndColor(100));
                });
        runtime.scenes().gotoScene(kHostName);
        journey->play("wait 100");
        return *host().bar;
    }
    TopBarHost& host() { return *dynamic_cast<TopBarHost*>(journey->game().runtime().scenes().current()); }
    game::ClassManager& classes() { return journey->game().classes(); }
    game::GlobalData& data() { return classes().get<game::GlobalData>(); }
    void play(const std::string& script) { journey->play(script); }
    int count(const std::vector<std::string>& seen, std::string_view what) const {
        return int(std::count(seen.begin(), seen.end(), what));
    }

    std::unique_ptr<journeys::Journey> journey;
    std::vector<std::string> missions;
    std::vector<std::string> requests;

private:
    std::unique_ptr<engine::Owner> recorder_;
};

} // namespace testing_home

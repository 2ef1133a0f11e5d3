// The presenter on a run with the baked sheets, opening plain test windows: a square that logs its taps,
// with a frame size so that it can carry a close button. A full-screen square on the scenes' stage stands
// for the game beneath.
#pragma once

#include "game/gui/GuiTest.h"
#include "game/gui/popups/PopupManager.h"

#include <string>
#include <vector>

namespace game::testing {

class TestWindow : public PopupWindow {
public:
    TestWindow(engine::Runtime& runtime, std::vector<std::string>& log, std::string named)
        : PopupWindow(runtime), label(std::move(named)) {
        auto& face = add<engine::Rectangle>(200, 200);
        face.onTap([&log, this](const engine::Tap&) {
            log.push_back(this->label + " tapped");
            return true;
        });
        size = 100;
    }
    std::string label;
};

struct PresenterTest : GuiTest {
    PresenterTest() {
        auto& game = run.scenes().stage().add<engine::Rectangle>(320, 480);
        game.setPosition(160, 240);
        game.onTap([this](const engine::Tap&) {
            log.push_back("game tapped");
            return true;
        });
        for (const auto* request :
             {&popups::notEnoughMoney, &popups::buyCoins, &popups::noInternet, &popups::noMessages,
              &popups::showTopBarOptions, &popups::newExperienceLevel, &popups::afterBuyVIP})
            table.setConstructor(*request, [this] { return window(); });
        table.setConstructor(popups::askNameConfirmation, [this](const AskNameParams& typed) {
            auto made = window();
            made->label = typed.name;
            return made;
        });
        table.setConstructor(popups::genericError, [this](const AlertParams& params) {
            auto made = window();
            made->afterCloseTransition = params.onClosed;
            return made;
        });
        table.setConstructor(popups::showVIP, [this](const VipOptions&) { return window(); });
        table.setConstructor(popups::showFoodMarket, [this](const StoreName& store) {
            auto made = window();
            made->label = std::string(store.name) + " market";
            return made;
        });
    }

    std::unique_ptr<TestWindow> window() {
        const std::string label(1, char('A' + built++));
        return std::make_unique<TestWindow>(run, log, label);
    }

    /// Sends a request and gives the window it opened.
    engine::Handle<TestWindow> open(std::string_view name, std::any params = {}) {
        run.events().send(name, std::move(params));
        auto& layer = presenter.popupGroup();
        return dynamic_cast<TestWindow&>(layer.child(layer.numChildren() - 1));
    }

    std::vector<std::string> stack() const {
        std::vector<std::string> labels;
        for (PopupWindow* entry : presenter.stackedWindows())
            labels.push_back(entry ? static_cast<TestWindow*>(entry)->label : "-");
        return labels;
    }
    /// Where a window's close button is on the stage, the window at rest in the centre.
    static engine::Point closeButtonAtCentre() { return {160 + 137, 240 - 50 - 50}; }
    void tapTheGame() { tap({20, 470}); }
    bool gameTakesTaps() {
        log.clear();
        tapTheGame();
        return log == std::vector<std::string>{"game tapped"};
    }
    std::vector<std::string> takeSounds() { return std::exchange(sounds, {}); }

    CustomFramework metrics;
    GlobalData data;
    PopupTable table;
    std::vector<std::string> sounds;
    std::vector<std::string> log;
    /// What the presenter logged of the requests it refused.
    std::vector<std::string> refused;
    int built = 0;
    PopupManager presenter{run,
                           metrics,
                           data,
                           kit,
                           table,
                           [this](std::string_view id) { sounds.emplace_back(id); },
                           [this](const std::string& line) { refused.push_back(line); }};
};

} // namespace game::testing

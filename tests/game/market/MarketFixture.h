// A whole game on the real catalog, texts and pictures (a missing one fails the test), with a stand-in
// home under the windows that records what the market and the stock windows ask of it. The save lives in
// the test's data folder, so a test can start the game again and read what was kept.
#pragma once

#include "game/core/ClassManager.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupManager.h"
#include "game/services/ItemController.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"

#include <fmt/core.h>

namespace game::testing {

/// Stands in for the home: it hears the calls that the windows make on the current scene.
class StandInHome : public GameScene {
public:
    using GameScene::GameScene;
    void updateLowerBar(std::optional<ProductId> chosen) override {
        if (chosen)
            chosenForSelector.push_back(*chosen);
        else
            ++lowerBarRefreshes;
    }
    void showCloset(ProductId product) override { closetOpenedOn.push_back(product); }
    void applyZibuPersonalization(std::optional<ProductId> product, bool /*isDesired*/) override {
        if (!product)
            ++dressings;
    }
    void updateEquip(EquipSlot slot) override { equipped.push_back(slot); }

    int lowerBarRefreshes = 0;
    int dressings = 0;
    std::vector<ProductId> chosenForSelector;
    std::vector<ProductId> closetOpenedOn;
    std::vector<EquipSlot> equipped;
};

struct MarketTest : journeys::JourneyTest {
    MarketTest() { begin(); }

    /// Starts the game (again) on the stand-in home; a first start takes the device's language.
    void begin(const std::string& language = "en") {
        journey.reset();
        journey = start({.language = language});
        auto& scenes = game().runtime().scenes();
        scenes.add("test.Home",
                   [](engine::Runtime& runtime) { return std::make_unique<StandInHome>(runtime); });
        scenes.gotoScene("test.Home");
        auto& table = classes().get<PopupTable>();
        if (!table.hasConstructor(popups::notEnoughMoney.row.name))
            table.setConstructor(popups::notEnoughMoney, [this] {
                auto window = std::make_unique<PopupWindow>(game().runtime());
                window->size = 100;
                return window;
            });
        wait(100);
    }

    /// A new player, whose first start takes `language` from the device.
    void beginAfresh(const std::string& language) {
        journey.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directory(dataDir);
        begin(language);
    }

    game::Game& game() { return journey->game(); }
    ClassManager& classes() { return game().classes(); }
    GlobalData& data() { return classes().get<GlobalData>(); }
    ItemController& items() { return classes().get<ItemController>(); }
    StatsController& stats() { return classes().get<StatsController>(); }
    StandInHome& home() { return dynamic_cast<StandInHome&>(*classes().currentScene()); }

    void wait(int ms) { journey->play(fmt::format("wait {}", ms)); }
    /// Taps the middle of a node as a finger would, then lets the press end.
    void tap(const engine::Node& node, int thenWait = 300) {
        const auto at = node.toStage({0, 0});
        journey->play(fmt::format("tap {} {}\nwait {}", at.x, at.y, thenWait));
    }
    /// Two taps on a node, the second before the first one's press has ended.
    void doubleTap(const engine::Node& node) {
        const auto at = node.toStage({0, 0});
        journey->play(fmt::format("tap {0} {1}\ntap {0} {1}\nwait 600", at.x, at.y));
    }

    /// Opens a window by its request and gives it, once it has risen into place.
    template <typename Window, typename Params>
    Window& open(const PopupRequest<Params>& request) {
        classes().sendEvent(request.row.name);
        wait(500);
        return dynamic_cast<Window&>(*classes().get<PopupManager>().actualPopup());
    }
    std::vector<std::string> popupNames() { return game().popupNames(); }

    /// The children of a group of one type, in order.
    template <typename Row>
    static std::vector<Row*> rowsOf(const engine::Group* page) {
        std::vector<Row*> rows;
        for (int i = 0; page && i < page->numChildren(); ++i)
            if (auto* row = dynamic_cast<Row*>(&page->child(i)))
                rows.push_back(row);
        return rows;
    }
    template <typename Row>
    static Row& rowOf(const engine::Group* page, std::function<bool(const Row&)> which) {
        for (Row* row : rowsOf<Row>(page))
            if (which(*row))
                return *row;
        throw std::runtime_error("no such row");
    }

    std::optional<int> stockOf(ProductId id) {
        for (StoreId store : {StoreId::Food, StoreId::Potions})
            for (const StockRow& row : items().getConsumiblesOwnedByStore(store))
                if (row.product_id == id)
                    return row.amount;
        return std::nullopt;
    }

    std::unique_ptr<journeys::Journey> journey;
};

} // namespace game::testing

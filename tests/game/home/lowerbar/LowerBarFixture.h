// The lower bar in a home-like scene over a new player's progress, with the real pet controller, item and
// stats services and the baked kit. The scene forwards the sponge to the pet as the home does and counts
// what the bar asks of it; the fingers are the run's own input.
#pragma once

#include "../../pet/PetFixture.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/home/lowerbar/LowerBarController.h"

#include <memory>

namespace game::testing {

class BarScene : public PetScene {
public:
    BarScene(engine::Runtime& runtime, PlayerController& pet) : PetScene(runtime), pet_(pet) {}
    void startUsingSponge(float x, float y, int moveCount) override {
        pet_.startUsingSponge(x, y, moveCount);
    }
    void endUsingSponge() override { pet_.endUsingSponge(); }
    void takePhoto() override { ++photos; }
    void changedLightPos(int pos, bool) override { lights.push_back(pos); }
    int photos = 0;
    std::vector<int> lights;

private:
    PlayerController& pet_;
};

struct LowerBarFixture : PetFixture {
    LowerBarFixture() {
        world.run.scenes().add("home", [this](engine::Runtime& runtime) {
            return std::make_unique<BarScene>(runtime, controller);
        });
        world.run.scenes().gotoScene("home");
        world.steps(1);
        // The stats tell the home about the light and the needs, as in the game.
        stats_ = std::make_unique<StatsController>(*database, data, gameClock, items(), *action, petHooks());
        controller.setStatsController(*stats_);
        auto& pet = controller.createView();
        pet.setPosition(screen.middleX, screen.middleY + 82);
        controller.gameStarted();
    }
    ~LowerBarFixture() override { bar.reset(); }

    /// Builds the bar, as the home does at each entry, and shows the tools of `room`.
    LowerBarController& build(int room) {
        data.actualRoom = room;
        bar = std::make_unique<LowerBarController>(LowerBarNeeds{.runtime = world.run,
                                                                 .data = data,
                                                                 .kit = kit,
                                                                 .screen = screen,
                                                                 .items = items(),
                                                                 .stats = stats(),
                                                                 .pet = controller,
                                                                 .sounds = sounds,
                                                                 .curtain = curtain,
                                                                 .hooks = petHooks(),
                                                                 .isOnline = [this] { return online; }},
                                                   world.run.scenes().current()->view());
        bar->updateDotsColor(room);
        bar->updateRoom(room);
        bar->checkConnection();
        world.wait(std::chrono::milliseconds(400));
        return *bar;
    }
    BarScene& home() { return dynamic_cast<BarScene&>(*world.run.scenes().current()); }
    LowerBarView& view() { return *bar->view; }
    LowerBarSelector& selector() { return *view().selector; }

    /// A point of the bar, on the stage.
    engine::Point onBar(float x, float y) { return view().toStage({x, y}); }
    void tapBar(float x, float y) {
        world.tap(onBar(x, y));
        world.wait(std::chrono::milliseconds(250));
    }
    /// A finger from `from` to `to`, both in the bar's coordinates, in `moves` steps.
    void drag(engine::Point from, engine::Point to, int moves = 10) {
        auto& input = world.run.input();
        input.press(onBar(from.x, from.y), world.run.time());
        world.steps(1);
        for (int i = 1; i <= moves; ++i) {
            const float t = float(i) / float(moves);
            input.move(onBar(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t), world.run.time());
            world.steps(1);
        }
        input.release(onBar(to.x, to.y), world.run.time());
        world.steps(1);
    }
    /// The shown item dragged from its rest place by (dx, dy).
    void dragItem(float dx, float dy) {
        const engine::Point rest{0, 3 - 6};
        drag(rest, {rest.x + dx, rest.y + dy});
    }
    int stockOf(ProductId id) {
        for (const auto& row : items().getConsumiblesOwnedByStore(StoreId::Food))
            if (row.product_id == id)
                return row.amount;
        for (const auto& row : items().getConsumiblesOwnedByStore(StoreId::Potions))
            if (row.product_id == id)
                return row.amount;
        return 0;
    }
    std::optional<ProductId> shownItem() {
        auto& shown = selector();
        return shown.item ? std::optional(shown.item->array.product_id) : std::nullopt;
    }

    SceneCurtain curtain{world.run, screen, data, kit, world.device};
    bool online = false;
    std::unique_ptr<LowerBarController> bar;
};

} // namespace game::testing

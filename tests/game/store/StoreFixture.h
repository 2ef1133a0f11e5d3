// A game with its store on the local store, against the built-in game server: the shop can be closed and
// opened again on the same files, as a game killed and started again would be.
#pragma once

#include "../cloud/CloudFixture.h"
#include "../pet/StandInDevice.h"
#include "engine/device/SystemDialogs.h"
#include "game/services/StoreManager.h"
#include "standins/store/LocalStore.h"

#include <fstream>
#include <memory>

namespace game::testing {

/// The store's cards are drawn on textures that read only each PNG's size.
using SizedTextures = SizedPngs;

/// The device's dialogs, remembered instead of drawn.
struct RecordedDialogs : engine::SystemDialogs {
    void showAlert(engine::AlertRequest alert) override {
        alerts.push_back(alert.title + ": " + alert.message);
    }
    void setActivityIndicator(bool on) override { busy = on; }
    bool activityIndicatorOn() const override { return busy; }
    int alertsShown() const override { return int(alerts.size()); }

    std::vector<std::string> alerts;
    bool busy = false;
};

struct Shop {
    /// `prepare` sets the store up before the game starts it.
    Shop(CloudGame& game, engine::Store flow, const std::function<void(standins::LocalStore&)>& prepare = {})
        : store(flow, game.root / "documents" / "store.json",
                [this](const std::string& line) { storeLog.push_back(line); }),
          action(*game.database, game.data),
          items(*game.database, game.data, action, {}, [](int low, int) { return low; }),
          stats(*game.database, game.data, *game.gameClock, items, action, {}) {
        store.cardTextures = &textures;
        if (prepare)
            prepare(store);
        manager = std::make_unique<StoreManager>(StoreSetup{.runtime = game.run,
                                                            .server = *game.server,
                                                            .stats = stats,
                                                            .action = action,
                                                            .store = &store,
                                                            .dialogs = dialogs,
                                                            .translate = {}});
        manager->init();
    }
    ~Shop() { manager.reset(); }

    /// Buys `product`, counting how its callbacks were called.
    void buy(const std::string& product) {
        manager->purchaseProduct(
            product, [this] { ++completed; }, [this] { ++failed; });
    }

    SizedTextures textures;
    RecordedDialogs dialogs;
    /// What the store said of its file.
    std::vector<std::string> storeLog;
    standins::LocalStore store;
    PlayerAction action;
    ItemController items;
    StatsController stats;
    std::unique_ptr<StoreManager> manager;
    int completed = 0;
    int failed = 0;
};

struct StoreTest : CloudTest {
    /// A game whose pet has its server user, on the given store.
    CloudGame& newPlayer(engine::Store flow, const std::string& device = "device-1") {
        CloudGame& game = newGame(device);
        game.app.platform = flow == engine::Store::Google ? "google" : "apple";
        game.name("Zibu");
        game.cloud->createNewUserOnServer();
        wait(std::chrono::milliseconds(200));
        return game;
    }
    Shop& open(CloudGame& game, engine::Store flow,
               const std::function<void(standins::LocalStore&)>& prepare = {}) {
        current = std::make_unique<Shop>(game, flow, prepare);
        return *current;
    }
    /// The game ends at once, whatever it was doing, and starts again on the same files.
    Shop& restart(CloudGame& game, engine::Store flow,
                  const std::function<void(standins::LocalStore&)>& prepare = {}) {
        current.reset();
        return open(game, flow, prepare);
    }
    /// The rings that the server holds for the pet.
    int serverRings(CloudGame& game) {
        game.data.userData.numRings.reset();
        game.cloud->getRingsFromServer();
        wait(std::chrono::milliseconds(100));
        return game.data.userData.numRings.value_or(-1);
    }
    std::int64_t storedMoney(CloudGame& game) { return *game.first("user")["money"].integer(); }
    int countRequests(CloudGame& game, const std::string& name) {
        const auto names = game.takeRequests();
        return static_cast<int>(std::ranges::count(names, name));
    }
    void TearDown() override { current.reset(); }

    std::unique_ptr<Shop> current;
};

} // namespace game::testing

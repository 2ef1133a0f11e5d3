// Round trips from the home to every other place and back, by taps: after a first trip of each kind has
// filled what is filled once, more trips must leave the nodes, timers, tweens and listeners exactly where
// they were, and memory within a small bound. ZIBU_ROUND_TRIPS sets how many (a few by default).
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupWindow.h"
#include "game/home/PlayScene.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/home/lowerbar/LowerBarView.h"
#include "game/market/MarketButton.h"
#include "game/market/PagedWindow.h"
#include "game/market/closet/ClosetController.h"
#include "game/minigames/MiniGameScene.h"
#include "game/minigames/chooser/MiniGamesOverlay.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"
#include "game/social/SocialGames.h"
#include "game/social/SocialScene.h"

#include <unistd.h>

#include <fstream>

namespace game::testing {
namespace {

/// What the allocator may keep of freed memory without anything being left behind. The address sanitizer
/// holds freed memory back in a quarantine of its own, 256 MB unless told otherwise.
#ifdef __SANITIZE_ADDRESS__
constexpr std::size_t kResidentSlack = 32'000'000 + 256'000'000;
#else
constexpr std::size_t kResidentSlack = 32'000'000;
#endif

int roundTrips() {
    const char* value = std::getenv("ZIBU_ROUND_TRIPS");
    return value && *value ? std::max(1, std::atoi(value)) : 3;
}

/// What is alive and how much memory it takes.
struct Footprint {
    engine::LiveCounts counts;
    std::size_t residentBytes = 0;
    std::size_t textureBytes = 0;
};

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

std::string describe(const Footprint& f) {
    return fmt::format("nodes {}, timers {}, tweens {}, listeners {}, resident {:.1f} MB, textures {:.1f} MB",
                       f.counts.nodes, f.counts.timers, f.counts.tweens, f.counts.listeners,
                       double(f.residentBytes) / 1e6, double(f.textureBytes) / 1e6);
}

class RoundTripsTest : public SocialGamesTest {
protected:
    /// Two friends on the server first, then the player: a kid, linked, who has rated the game already and
    /// is a VIP, so that no offer comes on the clock to interrupt a trip.
    void SetUp() override {
        newPlayer("bob", "Bob");
        together(20000);
        newPlayer("carol", "Carol");
        together(20000);
        const auto dir = folder / "player";
        {
            SocialPlayer first(dir, "player", clock, *server);
            auto& database = first.classes().get<DatabaseManager>();
            database.updateValues({.table = "tutorial",
                                   .columns = {"zibu_baby_saw", "zibu_toddler_saw", "zibu_kid_saw"},
                                   .values = {1, 1, 1}});
            database.updateValues(
                {.table = "user",
                 .columns = {"zibuName", "facebookID", "facebookName", "exp", "expLevel", "isVIP"},
                 .values = {"Mochi", standins::accountIdFor("player"), "player",
                            StatsController::expLevelThresholds[9], 10, 1}});
            database.updateValues(
                {.table = "stats", .columns = {"lastVersionRated"}, .values = {App{}.version}});
        }
        // Only the player plays from here on.
        players.clear();
        player = &players.emplace_back(dir, "player", clock, *server);
        player->wait(20000);
        ASSERT_NE(home(), nullptr) << state();
    }

    std::string state() {
        player->play("state");
        return player->driver().stateLine();
    }
    PlayScene* home() { return dynamic_cast<PlayScene*>(player->game().runtime().scenes().current()); }
    PopupWindow* window() { return player->classes().get<PopupManager>().actualPopup(); }
    engine::Scene* overlay() { return player->game().runtime().scenes().overlay(); }
    void tap(float x, float y, int thenWait) {
        player->tap(x, y);
        player->wait(thenWait);
    }
    void tap(const engine::Node& node, int thenWait = 1500) {
        const auto at = node.toStage({0, 0});
        tap(at.x, at.y, thenWait);
    }
    void tapText(const std::string& text, int thenWait = 1500) {
        player->tapText(text);
        player->wait(thenWait);
    }
    void closeWindows() {
        for (int i = 0; i < 5 && window(); ++i)
            tap(*window()->closeButton);
        ASSERT_EQ(window(), nullptr) << state();
    }
    void expectHome(const char* trip) {
        ASSERT_NE(home(), nullptr) << trip << ": " << state();
        ASSERT_EQ(overlay(), nullptr) << trip << ": " << state();
        ASSERT_EQ(window(), nullptr) << trip << ": " << state();
    }

    /// The home at rest. The pet's idle moves come and go with their own timers and tweens, so the counts
    /// are the least seen over a few seconds: what stays whatever the pet is doing.
    Footprint footprint() {
        auto& runtime = player->game().runtime();
        engine::LiveCounts least = runtime.counts();
        for (int i = 0; i < kRestSteps; ++i) {
            player->wait(1000 / engine::kStepsPerSecond);
            const auto now = runtime.counts();
            least = {.nodes = std::min(least.nodes, now.nodes),
                     .timers = std::min(least.timers, now.timers),
                     .tweens = std::min(least.tweens, now.tweens),
                     .listeners = std::min(least.listeners, now.listeners)};
        }
        return {.counts = least,
                .residentBytes = residentBytes(),
                .textureBytes = runtime.platform().renderer.textures().bytesInUse()};
    }
    static constexpr int kRestSteps = 12 * engine::kStepsPerSecond;

    SocialPlayer* player = nullptr;
};

// The trips, each from the home at rest back to it.
class Trips : public RoundTripsTest {
public:
    void market() {
        tap(277, 440, 1500);
        tapText("Phones");
        closeWindows();
    }
    /// A swipe across the wall of the room, clear of the pet: leftwards goes on to the next room.
    void swipeRooms(int count, float distance) {
        for (int i = 0; i < count; ++i)
            player->play(fmt::format("drag 160 120 {} 120 300\nwait 800", 160 + distance));
        player->wait(1500);
    }
    void toTheBedroom() {
        swipeRooms(3, -150);
        ASSERT_EQ(home()->rooms().actualRoom, 4) << state();
    }
    void backToTheHall() {
        swipeRooms(3, 150);
        ASSERT_EQ(home()->rooms().actualRoom, 1) << state();
    }
    void stockWindow() {
        toTheBedroom();
        tap(*home()->lowerBar()->view->wardrobeButton);
        ASSERT_NE(window(), nullptr) << state();
        closeWindows();
        backToTheHall();
    }
    void closet() {
        toTheBedroom();
        tap(277, 440, 1500);
        tapText("Ears");
        tapText("Mouse ears", 1500);
        ASSERT_NE(window(), nullptr) << state();
        const auto* page = dynamic_cast<PagedWindow*>(window())->shownPage();
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < page->numChildren(); ++i)
            if (auto* row = dynamic_cast<MarketProductRow*>(&page->child(i))) {
                tap(*row, 2000);
                break;
            }
        auto& closetController = player->classes().get<ClosetController>();
        ASSERT_EQ(closetController.state(), ClosetState::Open) << state();
        tap(*closetController.backButton, 2000);
        closeWindows();
        backToTheHall();
    }
    void chooser() {
        tap(160, 440, 2000);
        auto* chooserOverlay = dynamic_cast<MiniGamesOverlay*>(overlay());
        ASSERT_NE(chooserOverlay, nullptr) << state();
        tap(chooserOverlay->backToHomeButton(), 2000);
    }
    void minigame(int game) {
        // A game that this build does not have leaves its card doing nothing.
        if (!player->game().runtime().scenes().has(MiniGamesOverlay::sceneOfGame(game)))
            return;
        player->data().userStats[Need::Energy] = 100;
        tap(160, 440, 2000);
        auto* chooserOverlay = dynamic_cast<MiniGamesOverlay*>(overlay());
        ASSERT_NE(chooserOverlay, nullptr) << state();
        for (int i = 0; i < 4 && chooserOverlay->centredGame() != game; ++i) {
            player->play("drag 260 220 60 220 300");
            player->wait(1200);
        }
        ASSERT_EQ(chooserOverlay->centredGame(), game) << state();
        player->wait(1500);
        tap(160, 220, 3000);
        auto* run = dynamic_cast<MiniGameScene*>(player->game().runtime().scenes().current());
        ASSERT_NE(run, nullptr) << "game " << game << ": " << state();
        tap(160, 300, 1500); // into the run
        if (auto* end = dynamic_cast<EndMiniGameOverlay*>(overlay())) {
            tap(end->homeButton(), 3000);
        } else {
            auto& hud = dynamic_cast<MiniGameTopBarClass&>(player->classes().get<MiniGameHud>());
            tap(hud.pauseButton(), 1500);
            tap(hud.homeButton(), 3000);
        }
        player->wait(2000);
    }
    void friends() {
        tap(45, 440, 4000);
        auto* scene = player->friendsScene();
        ASSERT_NE(scene, nullptr) << state();
        tap(*scene->lowerBar().view()->homeButton, 3000);
    }
    void mailbox() {
        tap(45, 440, 4000);
        auto* scene = player->friendsScene();
        ASSERT_NE(scene, nullptr) << state();
        tap(*scene->lowerBar().view()->zibuMailGroup, 2000);
        ASSERT_NE(window(), nullptr) << scene->lowerBar().view()->zibuMailGroup->toStage({0, 0}).x << " "
                                     << scene->lowerBar().view()->zibuMailGroup->toStage({0, 0}).y << state();
        closeWindows();
        tap(*scene->lowerBar().view()->homeButton, 3000);
    }
    void panelAndOptions() {
        tap(160, 30, 1500); // the panel unfolds
        tap(290, 28, 1500); // its settings
        tapText("Options");
        ASSERT_NE(window(), nullptr) << state();
        closeWindows();
        tap(290, 28, 1500); // back to the status page, and a tap on the dim cover folds the panel
        tap(160, 430, 1500);
    }
    void photo() {
        tap(270, 283, 2500);
        ASSERT_NE(overlay(), nullptr) << state();
        tapText("Cancel", 2000);
    }
    void missions() {
        tap(33, 95, 1500);
        ASSERT_NE(window(), nullptr) << state();
        closeWindows();
    }
    void game1() { minigame(1); }
    void game2() { minigame(2); }
    void game3() { minigame(3); }
    void game4() { minigame(4); }
};

TEST_F(Trips, EveryPlaceAndBackLeavesNothingBehind) {
    const std::vector<std::pair<const char*, void (Trips::*)()>> trips{
        {"the market", &Trips::market},
        {"the wardrobe", &Trips::stockWindow},
        {"the closet", &Trips::closet},
        {"the panel and options", &Trips::panelAndOptions},
        {"the photo", &Trips::photo},
        {"the missions", &Trips::missions},
        {"the minigame chooser", &Trips::chooser},
        {"game 1", &Trips::game1},
        {"game 2", &Trips::game2},
        {"game 3", &Trips::game3},
        {"game 4", &Trips::game4},
        {"the friends", &Trips::friends},
        {"the mailbox", &Trips::mailbox},
    };
    // The home is made afresh on the way back from the mailbox, so each round ends at the same home: the
    // panel's texts (needs, the time since the last backup) otherwise change how many letters it draws.
    const auto allTrips = [&] {
        for (const auto& [name, go] : trips) {
            (this->*go)();
            if (HasFatalFailure())
                return;
            expectHome(name);
            if (HasFatalFailure())
                return;
        }
    };
    allTrips();
    ASSERT_FALSE(HasFatalFailure());
    const Footprint before = footprint();
    const int n = roundTrips();
    for (int i = 0; i < n && !HasFatalFailure(); ++i)
        allTrips();
    ASSERT_FALSE(HasFatalFailure());
    const Footprint after = footprint();
    std::cout << "after warm-up: " << describe(before) << "\nafter " << n << " more: " << describe(after)
              << "\n";
    EXPECT_EQ(after.counts.nodes, before.counts.nodes);
    EXPECT_EQ(after.counts.timers, before.counts.timers);
    EXPECT_EQ(after.counts.tweens, before.counts.tweens);
    EXPECT_EQ(after.counts.listeners, before.counts.listeners);
    EXPECT_EQ(after.textureBytes, before.textureBytes);
    EXPECT_LT(after.residentBytes, before.residentBytes + kResidentSlack);
}

} // namespace
} // namespace game::testing

// A pet's first days played from an empty data folder, by taps and drags only: the story, then the
// daily care in the four rooms, a mission, the levels and both growths, a photo, hours away and a
// restart that finds everything as it was left. And a pet left on its save: how far its needs fall while
// it is away, and what a start without a network reaches.
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupManager.h"
#include "game/home/PlayScene.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/home/lowerbar/LowerBarSelectorBuilder.h"
#include "game/home/lowerbar/LowerBarView.h"
#include "game/home/missions/MissionsPopup.h"
#include "game/home/missions/NewExperienceLevelPopup.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"
#include "journeys/StoryScript.h"
#include "sql/Connection.h"

#include <fmt/format.h>

namespace journeys {
namespace {

namespace fs = std::filesystem;

class HomeLifeTest : public JourneyTest {
protected:
    ~HomeLifeTest() override { journey.reset(); }

    game::ClassManager& classes() { return journey->game().classes(); }
    game::GlobalData& data() { return classes().get<game::GlobalData>(); }
    game::PlayScene& home() {
        auto* scene = dynamic_cast<game::PlayScene*>(journey->game().runtime().scenes().current());
        if (!scene)
            throw std::runtime_error("not at the home: " + journey->state());
        return *scene;
    }
    game::LowerBarView& bar() { return *home().lowerBar()->view; }
    game::PopupWindow* window() { return classes().get<game::PopupManager>().actualPopup(); }
    sql::Row stored(const std::string& table) {
        return classes().get<game::DatabaseManager>().getFirst({.table = table}).value_or(sql::Row{});
    }
    int owned(game::ProductId product) {
        for (const auto& row :
             classes().get<game::DatabaseManager>().getValues({.table = "consumiblesOwned"}))
            if (row["product_id"].integer() == product)
                return int(row["amount"].integer().value_or(0));
        return 0;
    }

    void play(const std::string& script) { journey->play(script); }
    void tapOn(const engine::Node& node, int thenWait = 600) {
        const auto at = node.toStage({0, 0});
        play(fmt::format("tap {} {}\nwait {}", at.x, at.y, thenWait));
    }
    /// One room to the right (a finger from right to left), or to the left.
    void swipe(int rooms) {
        for (int i = 0; i < std::abs(rooms); ++i)
            play(rooms > 0 ? "drag 260 150 80 150 250\nwait 400" : "drag 60 150 240 150 250\nwait 400");
    }
    /// Drags the item on the selector up onto the pet.
    void feedFromSelector() {
        const auto at = bar().selector->item->toStage({0, 0});
        play(fmt::format("drag {} {} 160 300 400\nwait 1800", at.x, at.y));
    }
    /// Collects every level-up window that waits, in turn, and sits out the growth that follows.
    int collectLevelUps() {
        int collected = 0;
        while (dynamic_cast<game::NewExperienceLevelPopup*>(window())) {
            play("wait 800\ntap-text Collect\nwait 1200");
            ++collected;
            if (home().isStaging())
                play("wait 5000");
        }
        return collected;
    }

    /// A hatched pet at `level`, its needs at 50 and last stored `away` seconds before the next start.
    void leaveAPet(int level, std::int64_t away) {
        start()->play("wait 1000\n");
        sql::Connection progress(dataDir / "main100.png_");
        progress.execute("UPDATE tutorial SET zibu_baby_saw = 1, zibu_toddler_saw = ?, zibu_kid_saw = ?",
                         {level >= 5 ? 1 : 0, level >= 10 ? 1 : 0});
        progress.execute("UPDATE user SET zibuName = 'Mochi', expLevel = ?, exp = ?",
                         {level, game::StatsController::expLevelThresholds[std::size_t(level - 1)]});
        progress.execute("UPDATE stats SET health = 50, food = 50, energy = 50, happiness = 50, social = 50, "
                         "lightPos = 1, lastStatChange = ?",
                         {std::to_string(std::int64_t(JourneyOptions{}.now) - away)});
    }

    std::unique_ptr<Journey> journey;
};

TEST_F(HomeLifeTest, FromAnEmptyFolderToAKidAndBackAfterHoursAway) {
    journey = start();
    // The story: read, adopt, name the pet Mochi, confirm, watch it hatch, and walk into the home.
    play(std::string("wait 11000\n") + readPages(6) + "wait 3000\n" + kLetterButton + readPages(2) +
         "wait 3500\n" + kLetterButton + "wait 2000\n" + kTypeMochi + kKeyboardOk + "wait 1500\n" +
         kConfirmYes + "wait 2500\n" + readPages(10) + "wait 24000\n" + readPages(5) + "wait 3000\n" +
         kLetterButton + "wait 3000\n");
    ASSERT_EQ(home().rooms().actualRoom, 1) << journey->state();
    EXPECT_EQ(classes().get<game::PlayerController>().age, game::Stage::Baby);
    EXPECT_EQ(data().userData.zibuName, "Mochi");

    // Two and a half hours away: the pet is dirty and has made a poo.
    play("away 9000\nwait 1000");
    ASSERT_TRUE(data().userStats.dirty);
    auto poos = classes().get<game::PooClass>().poos();
    ASSERT_EQ(poos.size(), 1u);
    const std::int64_t money = data().userData.money;

    // The poo is tapped away for four coins.
    tapOn(*poos.front(), 2500);
    EXPECT_TRUE(classes().get<game::PooClass>().poos().empty());
    EXPECT_EQ(data().userData.money, money + game::PooClass::kCoins);

    // Breakfast in the kitchen: an apple dragged onto the pet.
    swipe(1);
    ASSERT_EQ(home().rooms().actualRoom, 2);
    const int food = data().userStats[game::Need::Food];
    const int apples = owned(1);
    feedFromSelector();
    EXPECT_EQ(owned(1), apples - 1);
    EXPECT_GT(data().userStats[game::Need::Food], food);

    // The bathroom: the sponge scrubs the pet clean, and pays.
    swipe(1);
    ASSERT_EQ(home().rooms().actualRoom, 3);
    const auto sponge = bar().sponge->toStage({0, 0});
    const std::int64_t beforeScrub = data().userData.money;
    std::string scrub = fmt::format("press {} {}\n", sponge.x, sponge.y);
    for (int move = 0; move < 420; ++move)
        scrub += move % 2 ? "move 130 230\n" : "move 160 250\n";
    play(scrub + "release\nwait 2000");
    EXPECT_FALSE(data().userStats.dirty);
    EXPECT_EQ(data().userData.money, beforeScrub + 4);

    // The bedroom: the light goes off, the pet sleeps a while, and a tap anywhere wakes the house.
    swipe(1);
    ASSERT_EQ(home().rooms().actualRoom, 4);
    const int energy = data().userStats[game::Need::Energy];
    tapOn(*bar().lightBulbButton, 2500);
    EXPECT_EQ(data().userStats.lightPos, 0);
    EXPECT_EQ(stored("stats")["lightPos"].integer(), 0);
    play("wait 320000\ntap 160 200\nwait 2500"); // a nap of some five minutes
    EXPECT_EQ(data().userStats.lightPos, 1);
    EXPECT_GT(data().userStats[game::Need::Energy], energy) << "a nap restores energy";

    // The first mission (feed the pet) waits on the board: collect it.
    const std::int64_t beforeMission = data().userData.money;
    tapOn(*bar().missionsGroup, 1000);
    auto* board = dynamic_cast<game::MissionsPopup*>(window());
    ASSERT_NE(board, nullptr);
    play("tap-text Collect\nwait 1500");
    EXPECT_EQ(data().userData.money, beforeMission + 20);
    tapOn(*board->closeButton, 1000);
    EXPECT_EQ(window(), nullptr);

    // Growing up takes experience: a pack of coins from the shop behind the balance, then energy potions
    // bought in the bathroom's market and given to the pet one by one.
    play("tap 34 29\nwait 1200\ntap-text 20.000\nwait 800\ntap-text Buy\nwait 1500");
    ASSERT_GE(data().userData.money, 20000) << journey->state();
    tapOn(*window()->closeButton, 1000);
    swipe(-1);
    ASSERT_EQ(home().rooms().actualRoom, 3);
    constexpr int kPotions = 190;
    constexpr game::ProductId kEnergyPotion = 45;
    tapOn(*bar().storeButton, 1000);
    for (int bought = 0; bought < kPotions; ++bought)
        play("tap-text Energy potion\nwait 260");
    EXPECT_EQ(owned(kEnergyPotion), kPotions);
    tapOn(*window()->closeButton, 1000);

    int levelUps = 0;
    for (int sip = 0; sip < 3 * kPotions && data().userData.expLevel < 10 && owned(kEnergyPotion) > 0;
         ++sip) {
        feedFromSelector();
        levelUps += collectLevelUps();
    }
    EXPECT_EQ(data().userData.expLevel, 10);
    EXPECT_EQ(levelUps, 10) << "each level shows its own window";
    EXPECT_EQ(classes().get<game::PlayerController>().age, game::Stage::Kid);
    EXPECT_TRUE(data().tutorial.zibu_toddler_saw);
    EXPECT_TRUE(data().tutorial.zibu_kid_saw);

    // A photo in the hall: the picture lands in the player's pictures folder.
    swipe(-2);
    ASSERT_EQ(home().rooms().actualRoom, 1);
    tapOn(*bar().camera, 1500);
    ASSERT_NE(journey->game().runtime().scenes().overlay(), nullptr) << journey->state();
    play("tap-text Save\nwait 1500");
    std::vector<fs::path> photos;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(dataDir / "pictures" / "Zibuville", none))
        photos.push_back(entry.path());
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_GT(fs::file_size(photos.front()), 1000u);

    // Hours away, then the game is closed and opened again.
    const std::int64_t coins = data().userData.money;
    const std::int64_t exp = data().userData.exp;
    const int potionsLeft = owned(kEnergyPotion);
    const auto missionRows = classes().get<game::DatabaseManager>().getValues({.table = "missions"});
    play("away 18000\nwait 1000");
    EXPECT_EQ(data().userStats.dirty, true) << "five hours away";
    journey.reset();

    journey = start();
    play("wait 2000");
    EXPECT_EQ(data().userData.zibuName, "Mochi");
    EXPECT_EQ(data().userData.expLevel, 10);
    EXPECT_EQ(data().userData.exp, exp);
    EXPECT_EQ(data().userData.money, coins);
    EXPECT_EQ(owned(kEnergyPotion), potionsLeft);
    EXPECT_EQ(classes().get<game::DatabaseManager>().getValues({.table = "missions"}), missionRows);
    EXPECT_EQ(classes().get<game::PlayerController>().age, game::Stage::Kid);
    EXPECT_EQ(home().rooms().actualRoom, 1);
    EXPECT_FALSE(home().isStaging()) << "each growth is staged once";
    EXPECT_TRUE(fs::exists(photos.front()));
}

TEST_F(HomeLifeTest, APetAwayFallsAtThePaceOfTheLevelItsSaveHolds) {
    // At level 10 the periods are 486, 189, 243, 324 and 612 s: away 4860 s, the needs fall by 10, 25, 20,
    // 15 and 7. At the pace of level 0 they would fall by 9, 23, 18, 13 and 7.
    leaveAPet(10, 4860);
    journey = start();
    journey->play("wait 3000");
    ASSERT_NO_THROW(home());
    EXPECT_EQ(classes().get<game::StatsController>().statDecayPeriods(),
              game::StatsController::decayPeriods(10));
    EXPECT_EQ(data().userStats.needs, (std::array<int, 5>{40, 25, 30, 35, 43}));
}

TEST_F(HomeLifeTest, OfflineTheBuiltInServerIsOutOfReachToo) {
    leaveAPet(1, 0);
    journey = start({.offline = true});
    journey->play("wait 8000");
    ASSERT_NE(journey->world().builtInServer(), nullptr);
    EXPECT_TRUE(journey->world().builtInServer()->requestLog().empty())
        << "the chain stops at its first step: " << journey->world().builtInServer()->requestLog().front();
    EXPECT_FALSE(data().userData.zibuUserID) << "no server user, so no Zibu-ID";

    // The phone is dimmed and says there is no internet.
    auto& bar = *home().lowerBar();
    EXPECT_FALSE(bar.isOnline);
    EXPECT_FLOAT_EQ(bar.view->socialAlertsGroup->alpha, 0.5f);
    bar.pressPhone();
    journey->play("wait 1000");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->name, "noInternet");
    EXPECT_NO_THROW(home()) << "no friends scene";
}

} // namespace
} // namespace journeys

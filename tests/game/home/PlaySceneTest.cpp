/*
 * Plays the home scene through a whole game started from a chosen save, then checks rooms, light,
 * needs, growth and what stays running after it is left. In the home tests startHome makes the
 * save, rewrites it and opens the home on it; scripted touches and waits then move the game on.
 * Results are read from the live controllers, from the shared GlobalData and, where a change must
 * survive a restart, from the progress file. Runs within one test share the save and the firstRun
 * clock, so a journey must end before the next one starts. The age buckets at the end are checked
 * without a game.
 */
#include "game/home/HomeJourney.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/pet/PooClass.h"

#include <fstream>

namespace game::testing {
namespace {

using journeys::Journey;

// From the stage's middle, a drag across the wall of the room, clear of the pet.
void swipe(Journey& journey, float distance) {
    // A negative distance drags left, towards higher room numbers: -60 ends at x 100. The closing
    // wait lets the strip settle, so callers can read its resting place straight away.
    journey.play(fmt::format("drag 160 120 {} 120 300\nwait 300", 160 + distance));
}

// Level 0 lies below the first growth at level 5, so the home opens with nothing to stage.
TEST_F(HomeTest, AHatchedSaveOpensTheHomeWithTheBabyInTheStoredRoom) {
    auto journey = startHome({.lastLocation = 3});
    auto* scene = home(*journey);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(pet(*journey).age, Stage::Baby);
    EXPECT_EQ(scene->rooms().actualRoom, 3);
    EXPECT_EQ(data(*journey).actualRoom, 3);
    EXPECT_FALSE(scene->isStaging());
    // The light is on: the cover neither shows nor takes touches.
    EXPECT_EQ(float(scene->darkOverlay()->alpha), 0.f);
    // PooClass comes from the class manager and not from the scene, so opening the home has to
    // hang its view into this scene.
    EXPECT_EQ(classes(*journey).get<PooClass>().view()->parent(), &scene->view());
}

// The first tap unfolds the top bar. The second hits the pad's position but may only fold the bar,
// and the third, at the same point, must open an overlay.
TEST_F(HomeTest, TheTapThatFoldsTheTopBarPressesNothingUnderIt) {
    auto journey = startHome();
    journey->play("tap 250 12\nwait 800");
    // The pad lies under the cover of the unfolded panel.
    journey->play("tap 160 442\nwait 800");
    EXPECT_EQ(journey->game().runtime().scenes().overlay(), nullptr) << journey->state();
    journey->play("tap 160 442\nwait 1500");
    EXPECT_NE(journey->game().runtime().scenes().overlay(), nullptr) << "folded, the pad answers again";
}

// Room 9 does not exist and opens as room 4, the last one. The unknown wallpaper id in the hall,
// room 1, gives way to a theme that can be drawn.
TEST_F(HomeTest, ABrokenRoomOrWallpaperStillOpensTheHome) {
    auto journey = startHome({.lastLocation = 9, .hallWallpaper = 99999});
    auto* scene = home(*journey);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rooms().actualRoom, 4);
    EXPECT_EQ(scene->rooms().wallpaperTheme(1).name, "malibu");
}

TEST_F(HomeTest, ASwipeMovesOneRoomAndStoresIt) {
    struct Case {
        // The limit itself does not count: -10 falls back to room 1, while -11 goes on to room 2.
        int from;
        float distance;
        int to;
    };
    // Past 10 points a release moves one room, however far the finger went; never past either end.
    for (const auto& c : {Case{1, -11, 2}, Case{1, -10, 1}, Case{2, 11, 1}, Case{1, 200, 1}, Case{4, -200, 4},
                          Case{2, -700, 3}}) {
        SCOPED_TRACE(fmt::format("room {} dragged {}", c.from, c.distance));
        // startHome writes lastLocation again for each case, so the room stored by the case before
        // has no effect.
        auto journey = startHome({.lastLocation = c.from});
        auto& rooms = home(*journey)->rooms();
        swipe(*journey, c.distance);
        EXPECT_EQ(rooms.actualRoom, c.to);
        EXPECT_EQ(data(*journey).actualRoom, c.to);
        EXPECT_EQ(stored(*journey, "stats", "lastLocation"), c.to);
        // The strip comes to rest on the room.
        auto* strip = rooms.roomGroup(1)->parent();
        EXPECT_EQ(strip->x, RoomsController::restingX(c.to));
    }
}

TEST_F(HomeTest, TheRoomLastSwipedToIsWhereTheNextRunOpens) {
    {
        // The block ends the first journey before the second run opens the same save.
        auto journey = startHome();
        swipe(*journey, -60);
        swipe(*journey, -60);
        ASSERT_EQ(home(*journey)->rooms().actualRoom, 3);
    }
    // This calls start and not startHome, which would overwrite the stored room. No touch follows,
    // so there is no need to wait for the curtain.
    auto again = start({.now = firstRun + 100});
    again->play("wait 100");
    ASSERT_NE(home(*again), nullptr);
    EXPECT_EQ(home(*again)->rooms().actualRoom, 3);
}

TEST_F(HomeTest, PastTheLastRoomTheStripGivesATenthOfTheFinger) {
    auto journey = startHome({.lastLocation = 1});
    auto* strip = home(*journey)->rooms().roomGroup(1)->parent();
    // The finger travels 150 - 100 = 50 points, so the strip stands at 5. Adding a tenth of the
    // second move to the first would give 10 + 4 = 14 instead.
    journey->play("press 100 120\nmove 110 120\nmove 150 120");
    // The first move follows the finger; after it, a tenth of the whole travel.
    EXPECT_FLOAT_EQ(strip->x, 5);
    journey->play("release\nwait 300");
    EXPECT_EQ(strip->x, 0);
}

TEST_F(HomeTest, TheNeedsTickEveryFiveSeconds) {
    // With the light off energy comes back one point every sixty ticks of five seconds.
    auto journey = startHome({.lightPos = 0});
    const int energy = data(*journey).userStats[Need::Energy];
    // The 1.1 seconds spent in startHome count too: 298.1 seconds hold 59 full ticks, and the 2
    // seconds added below pass 300, the sixtieth.
    wait(*journey, 297 * 1000); // 59 ticks since the home showed
    EXPECT_EQ(data(*journey).userStats[Need::Energy], energy);
    wait(*journey, 2000);
    EXPECT_EQ(data(*journey).userStats[Need::Energy], energy + 1);
    EXPECT_EQ(stored(*journey, "stats", "energy"), energy + 1);
}

// The 7300 seconds away are just over two hours. Food is only compared with its earlier value, so
// the test does not depend on the exact rate of loss.
TEST_F(HomeTest, BackFromTwoHoursAwayTheHomeCatchesUpAndAPooLies) {
    auto journey = startHome();
    const int food = data(*journey).userStats[Need::Food];
    journey->play("away 7300\nwait 100");
    EXPECT_LT(data(*journey).userStats[Need::Food], food);
    const auto poos = classes(*journey).get<PooClass>().poos();
    ASSERT_EQ(poos.size(), 1u);
    EXPECT_EQ(poos.front()->parent(), classes(*journey).get<PooClass>().view());
}

TEST_F(HomeTest, InTheDarkEveryTouchLandsOnTheCoverAndATapSwitchesTheLightOn) {
    auto journey = startHome({.lastLocation = 4});
    auto* scene = home(*journey);
    // The button's own origin is converted to stage coordinates, so the tap finds it wherever the
    // bar is laid out.
    const auto bulb = scene->lowerBar()->view->lightBulbButton->toStage({0, 0});
    journey->play(fmt::format("tap {} {}", bulb.x, bulb.y));
    EXPECT_EQ(data(*journey).userStats.lightPos, 0);
    EXPECT_EQ(float(scene->darkOverlay()->alpha), 1.f);
    // Light and cover change at once, but the pet takes a while to fall asleep, and again to wake
    // up below.
    wait(*journey, 2000);
    EXPECT_TRUE(pet(*journey).isSleeping);

    // A swipe is swallowed by the cover; a tap anywhere switches the light on again.
    swipe(*journey, 60);
    // In the light, a drag of +60 from room 4 would lead to room 3, so an unchanged room shows
    // that the cover took it.
    EXPECT_EQ(scene->rooms().actualRoom, 4);
    EXPECT_EQ(data(*journey).userStats.lightPos, 0);
    journey->play("tap 40 200");
    EXPECT_EQ(data(*journey).userStats.lightPos, 1);
    EXPECT_EQ(float(scene->darkOverlay()->alpha), 0.f);
    EXPECT_EQ(stored(*journey, "stats", "lightPos"), 1);
    wait(*journey, 2000);
    EXPECT_FALSE(pet(*journey).isSleeping);
}

// Nothing is tapped here: the stored light alone must bring the full cover and the sleeping pet.
TEST_F(HomeTest, TheStoredDarkIsThereBeforeTheHomeIsSeen) {
    auto journey = startHome({.lightPos = 0});
    EXPECT_EQ(float(home(*journey)->darkOverlay()->alpha), 1.f);
    EXPECT_TRUE(pet(*journey).isSleeping);
}

TEST_F(HomeTest, TheGrowthIsStagedOncePerStage) {
    struct Case {
        int level;
        bool toddlerSaw;
        // Empty when the home must open without staging a growth.
        std::optional<Stage> staged;
        Stage after;
    };
    // Level 4 is still too low, and at level 9 the toddler was already seen. Level 10 with no
    // toddler seen goes straight to the kid, without staging the stage between.
    for (const auto& c : {Case{4, false, {}, Stage::Baby}, Case{5, false, Stage::Toddler, Stage::Toddler},
                          Case{9, true, {}, Stage::Toddler}, Case{10, false, Stage::Kid, Stage::Kid}}) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        auto journey = startHome({.level = c.level, .toddlerSaw = c.toddlerSaw});
        EXPECT_EQ(home(*journey)->isStaging(), c.staged.has_value());
        if (c.staged) {
            // The flag is stored at the start, and the new pet comes out of the smoke at two seconds.
            const char* column = *c.staged == Stage::Kid ? "zibu_kid_saw" : "zibu_toddler_saw";
            EXPECT_EQ(stored(*journey, "tutorial", column), 1);
            // About 1.1 seconds of the staging have passed in startHome, so the flag is already
            // stored while the old pet is still showing.
            EXPECT_NE(pet(*journey).age, c.after);
            wait(*journey, 2100);
            EXPECT_EQ(pet(*journey).age, c.after);
            // The last child is drawn on top, so the new pet stands above the rest of the scene
            // until the staging ends and the cover takes that place back.
            EXPECT_EQ(&home(*journey)->view().child(home(*journey)->view().numChildren() - 1),
                      pet(*journey).view.get());
            wait(*journey, 2500);
            EXPECT_FALSE(home(*journey)->isStaging());
            // The cover went and lies on top again.
            const auto& scene = home(*journey)->view();
            EXPECT_EQ(&scene.child(scene.numChildren() - 1), home(*journey)->darkOverlay());
            EXPECT_EQ(float(home(*journey)->darkOverlay()->alpha), 0.f);
        }
        EXPECT_EQ(pet(*journey).age, c.after);

        // A second visit shows the grown pet at once and stages nothing.
        auto& scenes = journey->game().runtime().scenes();
        // home() looks up the current scene on each call, so after a change of scene it must be
        // asked again and no earlier pointer kept.
        scenes.gotoScene(EmptyScene::kName);
        wait(*journey, 100);
        scenes.gotoScene(PlayScene::kName);
        wait(*journey, 100);
        EXPECT_FALSE(home(*journey)->isStaging());
        EXPECT_EQ(pet(*journey).age, c.after);
    }
}

TEST_F(HomeTest, EachGrowthIsReportedOnceWithTheTimePlayed) {
    // Counts the log lines that contain the given text. The log lies in the data directory both
    // runs share, so a report repeated by the second run would be counted too.
    const auto reports = [this](const std::string& line) {
        std::ifstream log(dataDir / "analytics.log");
        int count = 0;
        for (std::string read; std::getline(log, read);)
            count += read.find(line) != std::string::npos;
        return count;
    };
    {
        auto journey = startHome({.level = 10});
        wait(*journey, 5000);
    }
    // The save was created at firstRun and the pet grew within seconds, hence "<1h". A growth at
    // this later start would fall into "2-4h".
    auto again = start({.now = firstRun + 7200});
    again->play("wait 6000");
    EXPECT_EQ(reports(R"("event":"ShowKid","params":{"TimePlayedToBeKid":"<1h"})"), 1);
    // Level 10 skips the toddler, so that stage must not be reported either.
    EXPECT_EQ(reports(R"("event":"ShowToddler")"), 0);
}

TEST_F(HomeTest, AGrowthDueUnderAnOverlayIsStagedWhenItCloses) {
    for (const int light : {1, 0}) {
        SCOPED_TRACE(fmt::format("light {}", light));
        auto journey = startHome({.level = 4, .lightPos = light});
        auto& scenes = journey->game().runtime().scenes();
        scenes.add("test.overlay",
                   [](engine::Runtime& runtime) { return std::make_unique<EmptyScene>(runtime); });
        scenes.showOverlay("test.overlay");
        wait(*journey, 100);

        // The pet reaches level 5 and the reward is collected while the overlay is up.
        data(*journey).userData.expLevel = 5;
        // The check comes while the overlay covers the home. It must neither start the staging nor
        // set the flag, or the growth would no longer be due when the overlay closes.
        home(*journey)->checkInitEvents(true);
        wait(*journey, 3000);
        EXPECT_FALSE(home(*journey)->isStaging());
        EXPECT_FALSE(data(*journey).tutorial.zibu_toddler_saw);

        scenes.hideOverlay();
        wait(*journey, 100);
        EXPECT_TRUE(home(*journey)->isStaging());
        wait(*journey, 4500);
        EXPECT_EQ(pet(*journey).age, Stage::Toddler);
        // It ends as the light is: the cover over a sleeping pet in the dark, gone in the light.
        EXPECT_EQ(float(home(*journey)->darkOverlay()->alpha), light == 1 ? 0.f : 1.f);
        EXPECT_EQ(pet(*journey).isSleeping, light == 0);
    }
}

// The second growth has to wait for the first: after 2 more seconds the toddler is out and the
// kid's flag is still unset, and the kid follows within the next 6.
TEST_F(HomeTest, ALevelReachedWhileThePetGrowsIsStagedAfterwards) {
    auto journey = startHome({.level = 5});
    ASSERT_TRUE(home(*journey)->isStaging());
    data(*journey).userData.expLevel = 10;
    home(*journey)->checkInitEvents(true);
    wait(*journey, 2000);
    EXPECT_EQ(pet(*journey).age, Stage::Toddler);
    EXPECT_FALSE(data(*journey).tutorial.zibu_kid_saw);
    wait(*journey, 6000);
    EXPECT_EQ(pet(*journey).age, Stage::Kid);
    EXPECT_TRUE(data(*journey).tutorial.zibu_kid_saw);
}

TEST_F(HomeTest, TheClosetTakesTheKidAndGivesTheHomeBack) {
    // Both growths are marked as seen, so no staging moves the pet while its position is compared.
    auto journey = startHome({.level = 12, .toddlerSaw = true, .kidSaw = true});
    auto* scene = home(*journey);
    auto* bar = scene->lowerBar()->view.get();
    const float homeY = pet(*journey).view->y;
    scene->showCloset(2402);
    wait(*journey, 1000);
    EXPECT_FALSE(bar->isVisible);
    EXPECT_FALSE(classes(*journey).get<PooClass>().view()->isVisible);
    // The closet shifts the pet by 10 points, and hiding it must restore the exact height taken
    // before.
    EXPECT_EQ(pet(*journey).view->y, homeY + 10);
    EXPECT_TRUE(pet(*journey).isShopping);

    scene->hideCloset();
    wait(*journey, 1000);
    EXPECT_TRUE(bar->isVisible);
    EXPECT_EQ(pet(*journey).view->y, homeY);
    EXPECT_FALSE(pet(*journey).isShopping);
}

TEST_F(HomeTest, LeavingTheHomeLeavesNothingRunning) {
    auto journey = startHome({.level = 5});
    auto& runtime = journey->game().runtime();
    auto& scenes = runtime.scenes();
    // Left in the middle of its growth, the home stops it where it is.
    wait(*journey, 1000);
    scenes.gotoScene(EmptyScene::kName);
    wait(*journey, 100);
    // Counted on the empty scene after a visit cut short. A timer, tween, listener or node left
    // behind by the full visit below would raise the second count.
    const auto away = runtime.counts();

    scenes.gotoScene(PlayScene::kName);
    wait(*journey, 6000);
    EXPECT_TRUE(data(*journey).tutorial.zibu_toddler_saw);
    EXPECT_FALSE(home(*journey)->isStaging());
    scenes.gotoScene(EmptyScene::kName);
    wait(*journey, 100);
    const auto again = runtime.counts();
    EXPECT_EQ(again.timers, away.timers);
    EXPECT_EQ(again.tweens, away.tweens);
    EXPECT_EQ(again.listeners, away.listeners);
    EXPECT_EQ(again.nodes, away.nodes);
}

TEST_F(HomeTest, TwoMinutesOnTheOfferComesWhenTheHomeShowsAgain) {
    // With the growths seen and the version rated, neither a staging nor the rating letter can
    // take the offer's place.
    auto journey = startHome({.level = 10, .toddlerSaw = true, .kidSaw = true, .rated = true});
    auto& scenes = journey->game().runtime().scenes();
    // 125 seconds pass the two minutes, but the offer is only looked for after the home has been
    // left and shown again.
    wait(*journey, 125'000);
    scenes.gotoScene(EmptyScene::kName);
    wait(*journey, 500);
    scenes.gotoScene(PlayScene::kName);
    wait(*journey, 2000);
    EXPECT_EQ(journey->game().popupNames(), std::vector<std::string>{"showVIP"}) << journey->state();
}

// A bucket includes its lower limit: 3599 seconds are "<1h" and 3600 already "1-2h". Exactly 48
// hours, 172800 seconds, count as ">48h".
TEST(AgeBucket, SplitsTheTimePlayed) {
    struct Case {
        std::int64_t seconds;
        const char* bucket;
    };
    for (const auto& c :
         {Case{0, "<1h"}, Case{3599, "<1h"}, Case{3600, "1-2h"}, Case{7200, "2-4h"}, Case{14400, "4-8h"},
          Case{28800, "8-24h"}, Case{86400, "24-48h"}, Case{172799, "24-48h"}, Case{172800, ">48h"}})
        EXPECT_EQ(ageBucket(c.seconds), c.bucket) << c.seconds;
}

} // namespace
} // namespace game::testing

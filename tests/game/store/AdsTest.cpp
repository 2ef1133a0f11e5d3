/*
 * Runs the ad manager in fixed steps against a local ad network and checks what it sends, what it
 * logs and what it does to the sound. Running time moves with the steps, while the device clock
 * that the game clock reads moves when a test advances it by hand. The hooks keep just the names
 * of events and analytics, in the order they came. A test sets the player's data or a fault on the
 * network first, then runs on, then reads those two lists.
 */
#include "../../engine/EngineTest.h"
#include "StoreFixture.h"
#include "game/services/AdsManager.h"
#include "standins/ads/LocalAds.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// The order of the members matters: the platform, the runtime and the manager hold references to
// members declared above them. The manager comes last, so it is built when all of them exist and
// destroyed before any of them goes.
struct AdsTest : ::testing::Test {
    AdsTest() {
        // Level 6 is the lowest that lets the rating ask and the offer through, so a test starts
        // eligible unless it lowers the level.
        data.userData.expLevel = 6;
        ads.cardTextures = &textures;
        manager.init();
    }
    /// Runs the app on for `seconds` of running time; the game clock stays.
    void runFor(int seconds) { wait(std::chrono::seconds(seconds)); }
    void wait(engine::Duration time) {
        // A time that is no whole number of steps is rounded up, so a wait never ends short of
        // what was asked.
        for (int step = 0; step < int(std::ceil(time / engine::kStep)); ++step)
            run.step();
    }
    // Counts over everything sent since the fixture was built or `sent` was last cleared, not
    // since the last call.
    int count(std::string_view name) const { return static_cast<int>(std::ranges::count(sent, name)); }

    fs::path folder = fs::temp_directory_path();
    TestFiles files{folder};
    engine::testing::QuietAudio audio;
    engine::testing::OfflineHttp http;
    engine::testing::BlankRenderer renderer;
    engine::testing::StillDevice device;
    engine::ManualClock deviceClock{1'700'000'000};
    engine::Platform platform{renderer, audio, http, files, device, deviceClock};
    engine::Runtime run{platform, 7};
    SizedTextures textures;
    App app;
    GlobalData data;
    GameClock clock{deviceClock};
    standins::LocalAds ads;
    std::vector<std::string> sent;
    std::vector<std::string> logged;
    AdsManager manager{
        {.runtime = run,
         .app = app,
         .data = data,
         .clock = clock,
         .network = &ads,
         .hooks = {.send = [this](std::string_view name, std::any) { sent.emplace_back(name); },
                   .analytics = [this](std::string_view name,
                                       const AnalyticsParams&) { logged.emplace_back(name); }},
         .translate = {}}};
};

TEST_F(AdsTest, TheRatingAskAndTheOfferComeOnlyAboveLevelFive) {
    data.userStats.lastVersionRated = app.version;
    // With 121 s the offer is past its first wait of 120 s, so at level 5 the level alone holds it
    // back.
    runFor(121);
    data.userData.expLevel = 5;
    // Version 0 makes the rating due as well, so the silence below covers both asks.
    data.userStats.lastVersionRated = 0;
    manager.checkForAds();
    EXPECT_TRUE(sent.empty());

    data.userData.expLevel = 6;
    manager.checkForAds(true);
    EXPECT_EQ(count(events::rateThisApp), 0) << "the end of a minigame never asks for a rating";
    EXPECT_EQ(count(events::showVIP), 1);
    manager.checkForAds();
    EXPECT_EQ(count(events::rateThisApp), 1) << "never rated, never asked";

    // The last ask lies 10 short of a full period ago: now - (now - period + 10) = period - 10.
    data.userStats.lastTimeAskedRate = clock.getActualTime() - AdsManager::kRatePeriod + 10;
    data.userData.isVIP = true;
    // 200 s is longer than the 181 s that bring the next offer for other players, so here it is
    // VIP that stops it.
    runFor(200);
    sent.clear();
    manager.checkForAds();
    EXPECT_TRUE(sent.empty()) << "asked less than three days ago, and VIP";
}

TEST_F(AdsTest, TheOfferIsSpacedByRunningTimeNotByTheGameClock) {
    data.userStats.lastVersionRated = app.version;
    runFor(119);
    // A whole day on the device clock would make the offer due at once if it were spaced by game
    // time; at 119 s of running time it still does not come.
    deviceClock.advance(86400);
    manager.checkForAds();
    EXPECT_EQ(count(events::showVIP), 0) << "the first comes no sooner than 120 s after launch";
    runFor(2);
    manager.checkForAds();
    EXPECT_EQ(count(events::showVIP), 1);
    EXPECT_EQ(logged, std::vector<std::string>{"VipAdForcedWithVideo"});
    runFor(100);
    manager.checkForAds();
    EXPECT_EQ(count(events::showVIP), 1);
    // 100 + 81 = 181 s since the offer at 121 s; after the first 100 s it was still too soon.
    runFor(81);
    // A missing video does not stop the offer, it changes the name that is logged.
    ads.available = false;
    manager.checkForAds();
    EXPECT_EQ(count(events::showVIP), 2) << "181 s after the last one";
    EXPECT_EQ(logged.back(), "VipAdForcedWithoutVideo");
}

TEST_F(AdsTest, ARewardedVideoPaysOnceWhenSeenAndMutesTheGameWhileItPlays) {
    int rewards = 0;
    int unavailable = 0;
    ads.available = false;
    // With no video to show, the second callback runs before the call returns, so no wait is
    // needed before the check.
    manager.showIncentivizedVideo([&] { ++rewards; }, [&] { ++unavailable; });
    EXPECT_EQ(unavailable, 1);

    ads.available = true;
    // A volume other than 1 tells a reset to 1 from a return to the earlier value.
    audio.setMasterVolume(0.4f);
    manager.showIncentivizedVideo([&] { ++rewards; }, [&] { ++unavailable; });
    // One second falls inside the video and four seconds in all fall after its end, so the two
    // waits see the muted and the restored volume.
    wait(1s);
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(audio.masterVolume(), 0);
    wait(3s);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(ads.sent(), (std::vector<std::string>{"adStart", "adView", "adEnd"}));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(audio.masterVolume(), 1) << "back to 1 whatever it was before";
    EXPECT_EQ(count(events::MissionEvent), 1);
    EXPECT_EQ(logged, std::vector<std::string>{"VideoAdForMoney"});

    // Ended before it counted as seen, with every event twice: nothing is paid, and the next video's
    // callback replaces the one left pending.
    ads.fault = standins::AdFault{.skipView = true, .copies = 2};
    // The amounts tell the callbacks apart: 101 would mean that this unseen video paid, and 111 at
    // the end that its callback ran along with the next one.
    manager.showIncentivizedVideo([&] { rewards += 100; }, {});
    wait(4s);
    EXPECT_EQ(rewards, 1);
    ads.fault.reset();
    manager.showIncentivizedVideo([&] { rewards += 10; }, {});
    wait(4s);
    EXPECT_EQ(rewards, 11);
}

TEST_F(AdsTest, AStartWithAnErrorLeavesTheVolumeAndAVideoWithoutRewardPaysNothing) {
    int rewards = 0;
    ads.fault = standins::AdFault{.startError = true};
    manager.showIncentivizedVideo([&] { ++rewards; }, {});
    // The same moment at which a video that started well has the volume at 0.
    wait(1s);
    EXPECT_EQ(audio.masterVolume(), 1);
    EXPECT_FALSE(ads.showing());

    // An event name that the manager does not know comes along with the video and must change
    // nothing.
    ads.fault = standins::AdFault{.nonsense = "adExploded"};
    manager.showNotIncentivizedVideo();
    wait(4s);
    EXPECT_EQ(rewards, 0) << "the video without reward clears the pending one";
    // The rewarded video that failed to start logged nothing, so the forced one stands alone.
    EXPECT_EQ(logged, std::vector<std::string>{"VideoAdForced"});
    EXPECT_EQ(audio.masterVolume(), 1);
}

} // namespace
} // namespace game::testing

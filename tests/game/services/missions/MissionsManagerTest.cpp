// The missions service over a new player's progress file and the game's own mission list.
#include "game/services/MissionsManager.h"

#include "../ServicesFixture.h"
#include "engine/EngineTest.h"

#include <nlohmann/json.hpp>

#include <set>

namespace game::testing {
namespace {

// Serves as both the view and its node in the scene tree, and keeps each update as a pair of (any
// finished, any active).
class FakeIcon : public MissionsIconView, public engine::Group {
public:
    explicit FakeIcon(engine::Runtime& runtime) : Group(runtime) {}
    void update(bool anyFinished, bool anyActive) override { updates.push_back({anyFinished, anyActive}); }
    void stopAnimation() override {}
    void clean() override { ++cleaned; }
    engine::Node& node() override { return *this; }
    std::vector<std::pair<bool, bool>> updates;
    int cleaned = 0;
};

// Mission events travel over the engine's own event bus here, not through the fixture's hooks, so
// `sent` does not show them. The service is built and initialised on first use, which lets a test
// set the level before the first missions open.
struct MissionsTest : ServicesFixture {
    MissionsManager& missions() {
        if (!missions_) {
            // The number of friends is read through the callback, so a later change of `friends`
            // is seen by the service.
            missions_ =
                std::make_unique<MissionsManager>(engine.run, *database, data, [this] { return friends; });
            missions_->init();
        }
        return *missions_;
    }
    void send(std::string what, int amount = 1) {
        engine.run.events().send(events::MissionEvent, MissionEventParams{std::move(what), amount});
    }
    // An event without parameters names no action. It only makes the service look at the player's
    // state again.
    void sendBare() { engine.run.events().send(events::MissionEvent, std::any()); }
    std::vector<int> activeIds() {
        std::vector<int> ids;
        for (const auto& [id, record] : missions().activeMissions())
            ids.push_back(id);
        return ids;
    }
    // Unlike activeIds(), this leaves out records that are still held but no longer open, such as
    // those just collected.
    std::vector<int> openIds() {
        std::vector<int> ids;
        for (const auto& [id, record] : missions().activeMissions())
            if (record->open())
                ids.push_back(id);
        return ids;
    }
    // A missing row comes back as an empty one, so the caller's comparison has to notice it.
    sql::Row storedRow(int id) {
        return database->getFirst({.table = "missions", .conditionColumn = "id", .conditionValue = id})
            .value_or(sql::Row{});
    }
    /// Collects a record as the board does.
    void collect(int id) {
        // The id must be held by the service, since at() throws otherwise. Collecting only closes
        // the record and stores it; the next mission is opened by activateNewMission() or by a
        // later event.
        auto& record = *missions().activeMissions().at(id);
        record.isActive = 0;
        record.rewardRetrieved = 1;
        missions().updateMissionInDB(record);
    }
    /// Collects every open mission and lets the board bring the next ones.
    void collectAllOpen() {
        // The ids are copied first, because collecting and activating change the records they are
        // read from.
        const auto open = openIds();
        for (int id : open)
            collect(id);
        for (std::size_t i = 0; i < open.size(); ++i)
            missions().activateNewMission();
    }

    // Declared before the service, so the engine it was given is destroyed after it.
    engine::testing::TestRun engine;
    int friends = 0;
    std::unique_ptr<MissionsManager> missions_;
};

TEST_F(MissionsTest, AFirstRunOpensTheFirstThreeLevelZeroMissionsAndStoresTheirRows) {
    // This first call builds the service, which opens the missions and stores their rows, so it
    // has to come before the file is read.
    EXPECT_EQ(activeIds(), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(database->getValues({.table = "missions"}).size(), 3u);
    const auto row = storedRow(101);
    EXPECT_EQ(row["isActive"].integer(), 1);
    EXPECT_EQ(row["isFinished"].integer(), 0);
    // The progress is stored as JSON text with the action as key, already present at 0 before
    // anything has counted.
    EXPECT_EQ(nlohmann::json::parse(*row["progress"].text()), nlohmann::json({{"anyfood", 0}}));
    // The first mission teaches the game: one bite for coins.
    const auto* first = missions().getInfoByID(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelReq, 0);
    EXPECT_GT(first->coins, 0);
}

TEST_F(MissionsTest, EventsCountTheirActionOnlyAndFinishAMissionAtItsTarget) {
    missions();
    send("petZibu");
    send("petZibu", 0);
    send("somethingElse");
    // Only the first event counts: an amount of 0 adds nothing and another action is not this
    // mission's. The reference is read again after later events, so the record has to stay the
    // same object while it is held.
    auto& petting = *missions().activeMissions().at(102);
    EXPECT_EQ(petting.progress.at("petZibu"), 1);
    EXPECT_EQ(petting.isFinished, 0);
    // 1 + 2 = 3 reaches the target, and the mission finishes in the same event.
    send("petZibu", 2);
    EXPECT_EQ(petting.isFinished, 1);
    send("petZibu");
    EXPECT_EQ(petting.progress.at("petZibu"), 4) << "counts go on past the target";
    EXPECT_EQ(petting.isFinished, 1);
    const auto row = storedRow(102);
    EXPECT_EQ(row["isFinished"].integer(), 1);
    EXPECT_EQ(nlohmann::json::parse(*row["progress"].text()), nlohmann::json({{"petZibu", 4}}));
    EXPECT_EQ(missions().activeMissions().at(101)->isFinished, 0);
}

TEST_F(MissionsTest, CollectingOpensTheNextMissionAndNeverMoreThanThreeAreOpen) {
    missions();
    send("anyfood");
    send("petZibu", 3);
    // Both finished missions are closed before any new one opens, which leaves two free places and
    // only 103 open.
    collect(101);
    collect(102);
    // Between the two activations of the board, other events keep coming.
    EXPECT_EQ(missions().activateNewMission()->id, 104);
    send("allStatsHigh");
    EXPECT_LE(openIds().size(), 3u);
    // Takes the ids already on view and answers with a mission that is not among them, here 105.
    // The pointer is used again after another event, so it must outlive that.
    const auto next = missions().missionForEmptySlot({103, 104});
    ASSERT_NE(next, nullptr);
    send("fullEnergy");
    EXPECT_EQ(openIds(), (std::vector<int>{103, 104, 105}));
    EXPECT_EQ(next->id, 105);
    EXPECT_EQ(missions().activateNewMission(), nullptr) << "three are open already";
    EXPECT_EQ(openIds().size(), 3u);
    // The collected rows stay closed, and nothing pays twice.
    EXPECT_EQ(storedRow(101)["rewardRetrieved"].integer(), 1);
    EXPECT_EQ(storedRow(101)["isActive"].integer(), 0);
}

TEST_F(MissionsTest, LevelAndLinkDecideWhichMissionsOpenInIdOrder) {
    // The level is set before the service exists, so its first choice of missions already uses it.
    data.userData.expLevel = 7;
    missions();
    // The check for an empty list has to come first: front() of an empty vector is undefined, and
    // collecting nothing would never end the loop.
    while (!openIds().empty() && openIds().front() < 125)
        collectAllOpen();
    EXPECT_EQ(openIds(), (std::vector<int>{125, 126, 127}));
    // Raising the level does not open anything by itself; the collecting that follows does. It
    // frees three places but fills only two.
    data.userData.expLevel = 8;
    collectAllOpen();
    EXPECT_EQ(openIds(), (std::vector<int>{128, 129})) << "130 waits for a link, 131 for level 9";
    data.userData.facebookID = "fb-1";
    // Linking is noticed at the next event, even one without parameters, and the waiting 130 takes
    // the third place.
    sendBare();
    EXPECT_EQ(openIds(), (std::vector<int>{128, 129, 130}));
}

TEST_F(MissionsTest, TheConditionsOfThePlayersStateAreFilledByTheServiceOnAnyEvent) {
    data.userData.expLevel = 4;
    missions();
    // Stops at mission 118, or when nothing is open any more, so a mission list without 118 fails
    // the next line instead of looping for ever.
    while (!missions().activeMissions().contains(118) && !openIds().empty())
        collectAllOpen();
    ASSERT_TRUE(missions().activeMissions().contains(118));
    const auto& level = *missions().activeMissions().at(118);
    EXPECT_EQ(level.isFinished, 0) << "the target is level 5";
    data.userData.expLevel = 5;
    sendBare();
    EXPECT_EQ(level.isFinished, 1);
    // The progress holds 1 for a level that is reached, not the level itself.
    EXPECT_EQ(level.progress.at("actualLevel"), 1);
    EXPECT_EQ(storedRow(118)["isFinished"].integer(), 0) << "a bare event writes no row";
    // No mission counts this action, but an event with parameters is enough to write the finished
    // state to the file.
    send("nothing");
    EXPECT_EQ(storedRow(118)["isFinished"].integer(), 1);
}

TEST_F(MissionsTest, AReloadAfterARestoreCountsTheRestoredRecordsNotTheStaleOnes) {
    // The service must already hold its first three missions in memory; they are the stale records
    // that the reload has to drop.
    missions();
    // The restore wrote the backup's closed missions over the rows of this device.
    database->deleteValues({.table = "missions"});
    // The values go in by position: id, not active, finished, empty progress, reward retrieved.
    for (int id : {101, 102, 103, 104})
        database->insertValues({.table = "missions", .values = {id, 0, 1, "{}", 1}});
    missions().reload();
    // These would finish the old 101 and 102. If their records still listened, they would be
    // written back over the restored rows as active.
    send("anyfood");
    send("petZibu", 3);
    for (int id : {101, 102, 103, 104}) {
        EXPECT_EQ(storedRow(id)["isActive"].integer(), 0) << id;
        EXPECT_EQ(storedRow(id)["rewardRetrieved"].integer(), 1) << id;
    }
    // The four restored ids are closed, so the search for new missions goes on after them.
    EXPECT_EQ(activeIds(), (std::vector<int>{105, 106, 107}));
}

TEST_F(MissionsTest, TheIconShowsWhetherAMissionWaitsAndGoesWithTheHome) {
    FakeIcon* made = nullptr;
    engine::Group parent(engine.run);
    // The delegate runs inside createIcon() and puts the icon into the parent group, which owns
    // it. `made` is only a way to look at it and must not be used after cleanIcon().
    missions().setIconDelegate([&made](engine::Group& into) -> MissionsIconView& {
        made = &into.add<FakeIcon>();
        return *made;
    });
    missions().createIcon(parent);
    ASSERT_NE(made, nullptr);
    // The icon is told the state when it is created, without waiting for an event: nothing
    // finished, something active.
    EXPECT_EQ(made->updates.back(), std::make_pair(false, true));
    send("anyfood");
    // One bite is the whole target of the first mission, so a single event makes a reward wait.
    EXPECT_EQ(made->updates.back(), std::make_pair(true, true));
    missions().cleanIcon();
    EXPECT_EQ(missions().view(), nullptr);
    // With the icon gone, an event must neither reach the old view nor make a new one.
    send("anyfood");
    EXPECT_EQ(parent.numChildren(), 0);
}

TEST_F(MissionsTest, NothingRemainsOnceEveryMissionIsClosed) {
    missions();
    EXPECT_TRUE(missions().checkIfRemainingMissions());
    for (const auto& [id, info] : missions().missionDefinitions())
        database->insertValues({.table = "missions", .values = {id, 0, 1, "{}", 1}});
    // Without a condition the update covers the whole table, including the rows 101 to 103 that
    // the first run stored as open.
    database->updateValues(
        {.table = "missions", .columns = {"isActive", "isFinished", "rewardRetrieved"}, .values = {0, 1, 1}});
    // The rows were changed behind the service, which knows of them only after it has read them
    // again.
    missions().reload();
    EXPECT_FALSE(missions().checkIfRemainingMissions());
    EXPECT_TRUE(missions().activeMissions().empty());
}

TEST_F(MissionsTest, EveryMissionOfTheGameCountsOneKnownGoalAndPaysCoinsWithItsTextsInEveryLanguage) {
    // The actions a mission may ask for. A name in the mission list that differs from the one
    // sent, even by a letter, would never count, so a new kind of goal has to be added here too.
    const std::set<std::string> known{"anyfood",
                                      "anypotion",
                                      "socialPotion",
                                      "healthPotion",
                                      "videoForMoney",
                                      "taptopbar",
                                      "petZibu",
                                      "allStatsHigh",
                                      "fullEnergy",
                                      "cleanZibu",
                                      "cleanPoo",
                                      "changePhone",
                                      "changeSponge",
                                      "changeCamera",
                                      "changeRoomColor",
                                      "takePhoto",
                                      "sharePhoto",
                                      "shareScore",
                                      "challengeMinigame",
                                      "challengeMinigame1",
                                      "challengeMinigame2",
                                      "challengeMinigame3",
                                      "challengeMinigame4",
                                      "500pointsminigame",
                                      "20coinsminigame",
                                      "50coinsminigame",
                                      "coinsMinigame1",
                                      "coinsMinigame2",
                                      "coinsMinigame3",
                                      "coinsMinigame4",
                                      "playminigame",
                                      "goToSocial",
                                      "greetFriends",
                                      "giftFriends",
                                      "gotoLikeFb",
                                      "newLevel",
                                      "facebookConnected",
                                      "actualLevel",
                                      "facebookFriends"};
    const auto& definitions = missions().missionDefinitions();
    EXPECT_GE(definitions.size(), 60u);
    EXPECT_EQ(definitions.begin()->first, MissionsManager::kFirstId);
    EXPECT_EQ(definitions.begin()->second.levelReq, 0);
    for (const auto& [id, info] : definitions) {
        // Exactly one condition is expected, which is why the checks below look only at the first.
        EXPECT_EQ(info.conditions.size(), 1u) << id;
        EXPECT_TRUE(known.contains(info.conditions.begin()->first))
            << id << " " << info.conditions.begin()->first;
        // A target of 0 would be reached before the player did anything.
        EXPECT_GT(info.target(), 0) << id;
        EXPECT_GT(info.coins, 0) << id;
        // A mission above the top level could never open, as the player's level stops there.
        EXPECT_LE(info.levelReq, StatsController::kTopLevel) << id;
        if (info.goTo) {
            EXPECT_TRUE(*info.goTo == "likeFacebook" || *info.goTo == "connectFacebook" ||
                        *info.goTo == "inviteFriends")
                << id;
        }
        for (const auto* key : {&info.description, &info.helpDescription})
            for (const char* column : {"en", "es", "br"}) {
                // The texts come from the resources database, not from the progress file, and have
                // one column per language.
                const auto row = database->getFirst({.database = Database::Resources,
                                                     .table = "text",
                                                     .conditionColumn = "text_id",
                                                     .conditionValue = *key});
                // This one stops the test at once, because the row is dereferenced next. The other
                // checks go on, so one run lists all the missions that break a rule.
                ASSERT_TRUE(row) << id << " " << *key;
                EXPECT_FALSE((*row)[column].text().value_or("").empty()) << *key << " " << column;
            }
    }
}

} // namespace
} // namespace game::testing

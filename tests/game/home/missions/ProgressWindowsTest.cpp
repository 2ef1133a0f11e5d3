// The missions board, the level-up windows and the rating letter in a whole game, headless.
#include "game/core/App.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/home/missions/MissionCard.h"
#include "game/home/missions/MissionsPopup.h"
#include "game/home/missions/NewExperienceLevelPopup.h"
#include "game/home/missions/RateThisAppLetter.h"
#include "game/services/PlayerAction.h"
#include "game/services/StatsController.h"
#include "journeys/Journey.h"
#include "journeys/StageBox.h"

#include <fstream>
#include <iterator>
#include <set>

namespace journeys {
namespace {

using namespace game;

// Each test plays in a game of its own. Time and taps go through the journey's script, while
// services and windows are reached directly through its classes.
struct ProgressWindowsTest : JourneyTest {
    ProgressWindowsTest() : journey(start()) { journey->play("wait 100"); }

    ClassManager& classes() { return journey->game().classes(); }
    GlobalData& data() { return classes().get<GlobalData>(); }
    // Null when no window is up; the tests rely on this to see that one has closed.
    PopupWindow* onScreen() { return classes().get<PopupManager>().actualPopup(); }
    void wait(int ms) { journey->play("wait " + std::to_string(ms)); }
    /// Taps the middle of a node on the stage.
    void tapOn(const engine::Node& node) {
        const auto at = node.toStage({0, 0});
        journey->play("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    // Reports a player's deed with the same event that the missions listen to, without playing it
    // out.
    void send(const std::string& action, int amount = 1) {
        classes().sendEvent(events::MissionEvent, MissionEventParams{action, amount});
    }

    /// Whether a node or one under it shows that text.
    static bool shows(const engine::Node& node, const std::string& text) {
        // The whole text must match, so looking for "1" does not stop at a "10".
        if (node.shownText() == text)
            return true;
        // Only groups have children to go down into; for other nodes the search ends here.
        if (const auto* group = dynamic_cast<const engine::Group*>(&node))
            for (int i = 0; i < group->numChildren(); ++i)
                if (shows(group->child(i), text))
                    return true;
        return false;
    }

    std::unique_ptr<Journey> journey;
};

// The parameter says whether the experience is added inside a player's action (true) or on its own
// (false); both must end the same way.
struct LevelUpWays : ProgressWindowsTest, ::testing::WithParamInterface<bool> {};

TEST_P(LevelUpWays, EachLevelCrossedShowsAndPaysItsOwnWindowInTurn) {
    const auto before = data().userData.money;
    // From level 0 straight to level 3 (20 points): alone, the requests come one by one as each level is
    // stored; inside a player's action (a meal), all at once when it ends.
    auto& stats = classes().get<StatsController>();
    if (GetParam())
        classes().get<PlayerAction>().run([&stats] { stats.addExperience(20); });
    else
        stats.addExperience(20);
    wait(1500);
    std::vector<std::int64_t> paid;
    // The windows come one after another, the next appearing once the last has been collected and
    // has left. Each must show its own level, in rising order.
    for (int level = 1; level <= 3; ++level) {
        auto* window = onScreen();
        ASSERT_NE(window, nullptr) << "level " << level;
        EXPECT_EQ(window->name, "newExperienceLevel");
        EXPECT_TRUE(shows(*window, std::to_string(level))) << "level " << level << " " << journey->state();
        // Read anew for each window, so its pay is measured apart from the others. A double tap
        // that paid twice would give 200 here instead of 100.
        const auto money = data().userData.money;
        // The collect button is the window's lowest part; a second tap pays nothing more.
        const auto at = window->toStage({0, 92});
        journey->play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\ntap " +
                      std::to_string(at.x) + " " + std::to_string(at.y));
        paid.push_back(data().userData.money - money);
        wait(1500);
    }
    EXPECT_EQ(paid, (std::vector<std::int64_t>{100, 100, 100}));
    EXPECT_EQ(data().userData.money, before + 300);
    // No fourth window follows: three levels were crossed.
    EXPECT_EQ(onScreen(), nullptr);

    // Each window logged its own level, once.
    journey.reset();
    // The log is read once the game has been closed, when nothing is writing to it any more.
    std::ifstream log(dataDir / "analytics.log");
    const std::string logged(std::istreambuf_iterator<char>(log), {});
    for (int level = 1; level <= 3; ++level) {
        // The closing quote and braces are part of the search, so level 1 cannot be mistaken for
        // 10 or 11.
        const std::string line =
            R"("event":"LevelUp","params":{"NewLevel":")" + std::to_string(level) + R"("})";
        const auto first = logged.find(line);
        EXPECT_NE(first, std::string::npos) << line;
        // Searches again from just after the first hit. If there was none, npos + 1 wraps to 0 and
        // the whole log is searched once more, which finds nothing either.
        EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << line << " twice";
    }
}

INSTANTIATE_TEST_SUITE_P(AloneOrInAnAction, LevelUpWays, ::testing::Bool());

// The reward stays at 100 up to level 10 and is ten per level in the cases above it: 11 pays 110
// and 50 pays 500. Levels 5 and 10 have texts of their own, different from those of the levels
// that follow them.
TEST(LevelUpRewardTest, TheRewardAndTheStageTextFollowTheLevel) {
    struct Case {
        int level;
        std::int64_t reward;
        std::string_view text;
    };
    for (const auto& [level, reward, text] :
         {Case{3, 100, "NewExpLevel_baby"}, Case{5, 100, "NewExpLevel_newtoddler"},
          Case{7, 100, "NewExpLevel_toddler"}, Case{10, 100, "NewExpLevel_newkid"},
          Case{11, 110, "NewExpLevel_kid"}, Case{50, 500, "NewExpLevel_kid"}}) {
        EXPECT_EQ(NewExperienceLevelPopup::rewardFor(level), reward) << level;
        EXPECT_EQ(NewExperienceLevelPopup::stageTextKey(level), text) << level;
    }
}

TEST_F(ProgressWindowsTest, TheBoardCollectsAFinishedCardOnceAndBringsTheNextMission) {
    openPopup(classes(), popups::missionsPopup);
    wait(600);
    auto* board = dynamic_cast<MissionsPopup*>(onScreen());
    ASSERT_NE(board, nullptr);
    auto cards = board->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->missionArray->id, 101);
    EXPECT_EQ(cards[2]->missionArray->id, 103);

    send("anyfood");
    // The pointers taken before the event are still the board's cards: the card changes in place
    // and is not replaced when its mission ends.
    EXPECT_TRUE(cards[0]->collectButton) << "the card turns finished at once";
    const auto money = data().userData.money;
    // Two taps in a row on the finished card; the sum below allows for one reward of 20.
    tapOn(cards[0]->frontGroup);
    tapOn(cards[0]->frontGroup);
    wait(300);
    EXPECT_EQ(data().userData.money, money + 20);
    // Meanwhile a second card is finished and collected too.
    send("petZibu", 3);
    // The cards are asked for again, because the first one is being collected and may be on its
    // way out. This second reward brings the total to 40.
    tapOn(board->cards()[1]->frontGroup);
    wait(1500);
    std::vector<int> shown;
    for (auto* card : board->cards())
        shown.push_back(card->missionArray->id);
    EXPECT_EQ(shown.size(), 3u);
    int open = 0;
    // Counts the manager's open missions as well as the cards, so both collected missions must
    // have been replaced by new ones.
    for (const auto& [id, record] : classes().get<MissionsManager>().activeMissions())
        open += record->open();
    EXPECT_EQ(open, 3);
    EXPECT_EQ(data().userData.money, money + 40);
}

TEST_F(ProgressWindowsTest, AFillerCardStandsInTheEmptySlotsAndSaysWhetherMissionsRemain) {
    auto& database = classes().get<DatabaseManager>();
    auto& missions = classes().get<MissionsManager>();
    // At the top level, so that the player's level is not what keeps a mission off the board.
    data().userData.expLevel = StatsController::kTopLevel;
    // Leaves only the missions in `left` to be played: the table is emptied, every other
    // definition gets a row that marks it as done, and the manager reads it all again. Without the
    // reload it would go on with the records it already had in memory.
    const auto closeAllBut = [&](std::set<int> left) {
        database.deleteValues({.table = "missions"});
        for (const auto& [id, info] : missions.missionDefinitions())
            if (!left.contains(id))
                database.insertValues({.table = "missions", .values = {id, 0, 1, "{}", 1}});
        missions.reload();
    };
    const auto& texts = classes().get<UserText>();

    // Two missions for three slots: the third gets the filler, which tells the player to keep
    // playing.
    closeAllBut({177, 178});
    openPopup(classes(), popups::missionsPopup);
    wait(600);
    auto* board = dynamic_cast<MissionsPopup*>(onScreen());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->cards().size(), 2u);
    EXPECT_TRUE(shows(*board, texts.translate("keepPlayingToUnlock")));
    // The first board must be gone before the table changes and another one opens, or onScreen
    // could still return the old one.
    board->popupEnded();
    wait(800);

    closeAllBut({});
    openPopup(classes(), popups::missionsPopup);
    wait(600);
    board = dynamic_cast<MissionsPopup*>(onScreen());
    ASSERT_NE(board, nullptr);
    // With no mission left there are no cards, and the filler has a different text.
    EXPECT_TRUE(board->cards().empty());
    EXPECT_TRUE(shows(*board, texts.translate("waitToUpdate")));
}

TEST_F(ProgressWindowsTest, SkippingCostsThreeTimesTheRewardAndIsRefusedWhenShort) {
    openPopup(classes(), popups::missionsPopup);
    wait(600);
    auto* board = dynamic_cast<MissionsPopup*>(onScreen());
    ASSERT_NE(board, nullptr);
    auto* card = board->cards()[0];
    // Three times the card's reward of 20.
    EXPECT_EQ(card->skipCost, 60);
    // The shortfall offer belongs to the market; a plain window stands in for it here.
    bool offered = false;
    // The replacement notes that the offer was asked for and returns an empty window. It writes to
    // a local of this test, so it must not be called after the test ends.
    classes().get<PopupTable>().setConstructor(popups::notEnoughMoney, [this, &offered] {
        offered = true;
        auto window = std::make_unique<PopupWindow>(classes().runtime());
        window->size = 100;
        return window;
    });
    // One coin short of the 60: the offer comes up, nothing is charged and the mission stays open.
    data().userData.money = 59;
    card->skipMission();
    EXPECT_TRUE(offered);
    EXPECT_EQ(data().userData.money, 59);
    EXPECT_TRUE(card->missionArray->open());
    data().userData.money = 100;
    card->skipMission();
    card->skipMission();
    // 100 less the cost of 60.
    EXPECT_EQ(data().userData.money, 40);
    EXPECT_FALSE(card->missionArray->open());
}

TEST_F(ProgressWindowsTest, TheRatingLetterWaitsForYesThenRemembersTheRating) {
    data().userData.expLevel = 6;
    openPopup(classes(), popups::rateThisApp);
    auto* letter = dynamic_cast<RateThisAppLetter*>(onScreen());
    ASSERT_NE(letter, nullptr);
    // The moment of asking is noted when the letter opens, before the player has answered
    // anything.
    EXPECT_GT(data().userStats.lastTimeAskedRate, 0);
    wait(1200);
    // Each tap shows a page whole or turns it; page 4 stops at its question.
    for (int i = 0; i < 12 && !letter->yesButton(); ++i) {
        // The number of taps is limited, so a letter that never reaches its question fails at the
        // assertion below instead of looping forever.
        tapOn(letter->letter());
        wait(700);
    }
    ASSERT_NE(letter->yesButton(), nullptr);
    EXPECT_EQ(letter->letter().page(), RateThisAppLetter::kYesPage);
    // A tap on the paper turned the earlier pages but must not get past the question.
    tapOn(letter->letter());
    EXPECT_EQ(letter->letter().page(), RateThisAppLetter::kYesPage) << "only yes goes on";
    tapOn(*letter->yesButton());
    wait(700);
    // The same limited walk, from the accepted question to the page with the rate button.
    for (int i = 0; i < 6 && !letter->rateButton(); ++i) {
        tapOn(letter->letter());
        wait(700);
    }
    ASSERT_NE(letter->rateButton(), nullptr);
    EXPECT_EQ(letter->letter().page(), RateThisAppLetter::kRatingPage);
    // The remind-me link is read and tapped on the paper, clear of the rate button above it.
    ASSERT_NE(letter->remindArea(), nullptr);
    // The boxes are measured on the stage, so nodes that sit in different groups can be compared.
    const engine::Box remind = stageBox(*letter->remindArea());
    EXPECT_TRUE(inside(remind, stageBox(letter->letter().upperPaper())))
        << remind.y << " to " << remind.bottom() << " on the stage";
    EXPECT_FALSE(remind.overlaps(stageBox(*letter->rateButton())));
    tapOn(*letter->rateButton());
    wait(1500);
    // The version is stored, not just the fact of having rated, so a rating can be told apart by
    // version.
    EXPECT_EQ(data().userStats.lastVersionRated, classes().app().version);
    EXPECT_EQ(onScreen(), nullptr) << "with no store page set, the letter still leaves";
}

// The parameter is the language in which the whole game is started.
struct MissionWords : JourneyTest, ::testing::WithParamInterface<const char*> {};

// Every mission's card, in every language: the title keeps to its two lines and the help stays above its
// back button.
TEST_P(MissionWords, EveryCardKeepsItsWordsInTheirPlaces) {
    auto journey = start({.language = GetParam()});
    journey->play("wait 100");
    auto& classes = journey->game().classes();
    auto& stage = classes.runtime().scenes().stage();
    for (const auto& [id, info] : classes.get<MissionsManager>().missionDefinitions()) {
        // A record with nothing but its id is enough to lay out a card, so no mission has to be
        // active or reached by playing.
        auto& card = stage.add<MissionCard>(classes, std::make_shared<MissionRecord>(MissionRecord{.id = id}),
                                            nullptr);
        EXPECT_LE(card.titleText->numLines(), 2) << id << ": " << card.titleText->text();
        // A card may have no help text; then only its title is checked.
        if (const BitmapText* help = card.helpText.get()) {
            // The card does not expose its back button, so the first button found in the info
            // group is taken for it.
            const KitButton* back = nullptr;
            for (int i = 0; i < card.infoGroup->numChildren() && !back; ++i)
                back = dynamic_cast<const KitButton*>(&card.infoGroup->child(i));
            ASSERT_NE(back, nullptr);
            // The middle of the last line: three lines put it two line heights below the first.
            // Half a font size more gives the bottom of the text, which may touch the button's top
            // edge but not cross it.
            const float lastLine = help->y + help->lineHeight() * float(help->numLines() - 1);
            EXPECT_LE(lastLine + help->fontSize() / 2, back->y - back->height() / 2)
                << id << ": " << help->text();
        }
        // Taken off again, so the stage does not fill up with a card for every mission.
        card.removeSelf();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MissionWords, ::testing::Values("en", "es", "pt"));

} // namespace
} // namespace journeys

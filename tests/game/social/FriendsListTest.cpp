// The friends screen of one player whose friends the test makes up: loading and its time-out, scrolling
// long and short lists, the moves of the rows, the bottom bar's counters, the send windows' failures and
// the return home after a long absence.
#include "SocialGames.h"
#include "game/data/UserText.h"
#include "game/gui/CustomFramework.h"
#include "game/home/PlayScene.h"
#include "game/social/FriendRowsGroup.h"
#include "game/social/SocialLowerBar.h"
#include "journeys/StageBox.h"

namespace game::testing {
namespace {

constexpr engine::Point kPhoneButton{45, 435};
constexpr float kBubbleButtonsBelowRow = 82;
constexpr float kFavoriteX = 126;
/// Where the round plate of a row's pet begins, from the row's centre.
constexpr float kAvatarPlateLeft = 88;

std::string serverPath(std::string_view request) {
    return fmt::format("{}{}.php", ServerRequests::kRequestFolder, request);
}

/// Whether the row's words are in glyphs: its name, its age and level, and its friend count.
bool written(const FriendRow& each) {
    return std::ranges::all_of(
        std::array{&each.zibuNameLabel(), &each.levelAndAgeLabel(), &each.numFriendsLabel()},
        [](const BitmapText* label) { return label->numLines() > 0 && label->line(0)->numChildren() > 0; });
}

class FriendsListTest : public SocialGamesTest {
protected:
    /// Alice at her home once her start-up chain is done, on `screen`.
    SocialPlayer& startAlice(engine::ScreenShape screen = engine::ScreenShape::Phone) {
        alice = &newPlayer("alice", "Alice", 5, screen);
        alice->wait(20000);
        EXPECT_TRUE(alice->server().isEverythingLoaded);
        return *alice;
    }
    /// Her friends list holds these friends, named after their number, when the friends screen opens.
    void enterWith(int count, const std::function<void(int, FriendInfo&)>& shape = {}) {
        auto& friends = alice->server().FriendsDelegate->friendsList;
        friends.clear();
        for (int i = 0; i < count; ++i) {
            auto info = std::make_shared<FriendInfo>();
            info->zibuUserID = fmt::format("pet{:03}", i);
            info->facebookID = fmt::format("fb{:03}", i);
            info->zibuName = fmt::format("Friend {}", i);
            info->expLevel = i % 12;
            if (shape)
                shape(i, *info);
            friends.push_back(info);
        }
        enterScene();
    }
    void enterScene() {
        alice->tap(kPhoneButton.x, kPhoneButton.y);
        alice->wait(2500);
        ASSERT_NE(scene(), nullptr);
    }
    SocialScene* scene() { return alice->friendsScene(); }
    FriendsTableViewController& list() { return scene()->friendsList(); }
    float scroll() { return list().buttonsGroup()->y; }
    float screenHeight() { return alice->classes().get<CustomFramework>().top; }
    FriendRow& row(const std::string& name) {
        for (FriendRow* each : list().rows())
            if (each->properties->zibuName == name)
                return *each;
        throw std::logic_error("no row " + name);
    }
    void drag(float fromY, float toY, int ms) {
        alice->play(fmt::format("drag 160 {} 160 {} {}", fromY, toY, ms));
    }
    /// Taps the row and then the bubble's button at `x`.
    void bubbleAction(FriendRow& friendRow, float x) {
        const float y = list().screenY(friendRow);
        alice->tap(160, y);
        alice->wait(400);
        const float rowY = list().screenY(*scene()->selectedUser);
        alice->tap(x, rowY > SocialPopUpView::kLowerHalf ? rowY - 104 : rowY + kBubbleButtonsBelowRow);
    }
    void scrollToTop() {
        drag(150, 450, 300);
        alice->wait(700);
    }
    void tapCloseButton() {
        auto* window = alice->classes().get<PopupManager>().actualPopup();
        ASSERT_TRUE(window && window->closeButton);
        const auto at = window->closeButton->toStage({0, 0});
        alice->tap(at.x, at.y);
    }
    /// Whether any of the row's board lies on the screen.
    bool shows(const FriendRow& each) {
        const auto stage = alice->game().runtime().stageSize();
        return journeys::stageBox(each.backgroundGroup()).overlaps({0, 0, stage.width, stage.height});
    }
    /// Counts, after every step (and the frame drawn after it, when `drawn`), the rows that show without
    /// their words.
    void countUnwrittenRows(int& unwritten, bool drawn) {
        alice->afterStep = [this, &unwritten, drawn] {
            if (drawn)
                alice->game().runtime().drawFrame();
            for (const FriendRow* each : list().rows())
                unwritten += shows(*each) && !written(*each);
        };
    }
    bool inScreenOrder() {
        const auto rows = list().rows();
        return std::ranges::is_sorted(rows, {}, [](const FriendRow* each) { return each->y; });
    }

    SocialPlayer* alice = nullptr;
};

TEST_F(FriendsListTest, LoadingBuildsTheRowsInBlocksOrTimesOutWithAWayHome) {
    startAlice();
    // Linked first, then waiting, then favourites, then the rest, each block in the list's order.
    enterWith(6, [](int i, FriendInfo& info) {
        info.isLinked = i == 4;
        info.isWaitingLinkAnswer = i == 1;
        info.isFavorite = i == 2 || i == 5;
    });
    std::vector<std::string> names;
    for (FriendRow* each : list().rows()) {
        names.push_back(each->properties->zibuName);
        EXPECT_EQ(each->y, FriendsTableViewController::kFirstRowY +
                               FriendsTableViewController::kPitch * float(names.size() - 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Friend 4", "Friend 1", "Friend 2", "Friend 5", "Friend 0",
                                               "Friend 3"}));
    EXPECT_EQ(row("Friend 4").kind(), FriendRow::Kind::Linked);
    EXPECT_TRUE(row("Friend 1").waitingIcon().isVisible);
    EXPECT_EQ(scene()->blackScreen()->alpha, 0.f);
    EXPECT_FALSE(scene()->isShowingPopup);
    EXPECT_EQ(scene()->invitePanel()->numChildren(), 0);

    // Without the friends, the screen gives up after twenty seconds with the error, which leads home.
    alice->tap(47, 434);
    alice->wait(2500);
    alice->server().isEverythingLoaded = false;
    enterScene();
    alice->wait(16000);
    EXPECT_TRUE(alice->popups().empty());
    alice->wait(3000);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"genericError"});
    alice->server().isEverythingLoaded = true;
    alice->wait(500);
    EXPECT_TRUE(list().rows().empty());
    tapCloseButton();
    alice->wait(3000);
    EXPECT_NE(dynamic_cast<PlayScene*>(alice->game().runtime().scenes().current()), nullptr);
}

TEST_F(FriendsListTest, AnEmptyListShowsTheInvitation) {
    startAlice();
    enterWith(0);
    EXPECT_GT(scene()->invitePanel()->numChildren(), 0);
    EXPECT_EQ(list().meButton()->properties->facebookNumFriends, 0);
    // Every release goes back to the top.
    drag(300, 150, 300);
    alice->wait(600);
    EXPECT_EQ(scroll(), FriendsTableViewController::kTop);
}

TEST_F(FriendsListTest, ARowsWordsKeepToTheirPlacesAndCountOneFriendAsOne) {
    startAlice();
    const std::string longName = "Bartholomew the Magnificent";
    enterWith(1, [&](int, FriendInfo& info) {
        info.zibuName = longName;
        info.facebookNumFriends = 2;
    });
    EXPECT_EQ(list().meButton()->numFriendsLabel().text(), "1 friend");
    FriendRow& friendRow = row(longName);
    EXPECT_EQ(friendRow.numFriendsLabel().text(), "2 friends");
    // The long name keeps to its one line, cut short, clear of the line under it and of the pet's plate.
    const BitmapText& name = friendRow.zibuNameLabel();
    EXPECT_EQ(name.numLines(), 1) << name.text();
    EXPECT_TRUE(name.text().ends_with("...")) << name.text();
    EXPECT_TRUE(longName.starts_with(name.text().substr(0, name.text().size() - 3))) << name.text();
    const engine::Box nameBox = journeys::stageBox(name);
    EXPECT_FALSE(nameBox.overlaps(journeys::stageBox(friendRow.levelAndAgeLabel())));
    EXPECT_TRUE(journeys::inside(nameBox, journeys::stageBox(friendRow.backgroundGroup())));
    EXPECT_LT(nameBox.right(), friendRow.toStage({kAvatarPlateLeft, 0}).x);
}

// A pet one day old is one "day" old, on a friend's row as on the player's own.
TEST_F(FriendsListTest, ARowCountsOneDayAsOne) {
    startAlice();
    const std::int64_t now = alice->classes().get<ServerManager>().getActualTime();
    alice->data().userData.created = now - 86400;
    enterWith(2, [&](int i, FriendInfo& info) {
        info.expLevel = 3;
        info.creationDate = now - 86400 * (i + 1) - 5;
    });
    EXPECT_EQ(row("Friend 0").levelAndAgeLabel().text(), "1 day · Level 3");
    EXPECT_EQ(row("Friend 1").levelAndAgeLabel().text(), "2 days · Level 3");
    EXPECT_TRUE(list().meButton()->levelAndAgeLabel().text().starts_with("1 day · ")) << "the own row";
}

TEST_F(FriendsListTest, ConnectingAtTheGateSaysWhenTheFriendsWillCome) {
    startAlice();
    alice->data().userData.facebookID.reset();
    enterScene();
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"requireFacebook"});
    alice->tapText("Connect");
    for (int i = 0; i < 40 && !alice->popups().empty(); ++i)
        alice->wait(500);
    ASSERT_TRUE(alice->popups().empty());
    EXPECT_TRUE(list().rows().empty());
    ASSERT_NE(list().note(), nullptr) << "the list is not left blank";
    const auto texts = alice->texts();
    EXPECT_NE(std::ranges::find(texts, alice->classes().get<UserText>().translate("FriendsAfterConnect")),
              texts.end());
}

TEST_F(FriendsListTest, TheOwnRowIsThePlayersBeforeThePetHasAServerId) {
    startAlice();
    alice->data().userData.zibuUserID.reset();
    enterWith(0);
    FriendRow& me = *list().meButton();
    EXPECT_TRUE(me.isMe);
    EXPECT_EQ(me.kind(), FriendRow::Kind::Own);
    // A tap on it opens nothing.
    alice->tap(160, list().screenY(me));
    alice->wait(600);
    EXPECT_FALSE(scene()->selectedUser);
    EXPECT_EQ(scene()->blackScreen()->alpha, 0.f);
}

TEST_F(FriendsListTest, TwoHundredFriendsScrollToTheLastRowAndBack) {
    startAlice();
    enterWith(200);
    const float lowest = list().lowerBound();
    EXPECT_EQ(lowest, screenHeight() - 164 - 74 * 200);
    // Flicks carry the list on after the finger has gone.
    drag(380, 180, 60);
    const float released = scroll();
    alice->wait(300);
    EXPECT_LT(scroll(), released);
    for (int i = 0; i < 60 && scroll() > lowest; ++i)
        drag(380, 120, 60);
    alice->wait(3000);
    EXPECT_EQ(scroll(), lowest);
    // The last row then stands clear of the bottom bar.
    const auto rows = list().rows();
    EXPECT_FLOAT_EQ(list().screenY(*rows.back()), screenHeight() - 118);
    // Beyond the end the list moves a little and springs back.
    drag(300, 100, 300);
    EXPECT_GT(scroll(), lowest - 60);
    alice->wait(700);
    EXPECT_EQ(scroll(), lowest);
}

TEST_F(FriendsListTest, ALongListPutsEachRowsPicturesInBeforeTheRowShows) {
    startAlice();
    enterWith(200);
    const auto rows = list().rows();
    // What a row may cover: its board, and the kid's head above it.
    const auto onScreen = [this](const FriendRow& each) {
        const float y = each.toStage({0, 0}).y;
        return y > -FriendRow::kHeight && y < screenHeight() + FriendRow::kHeight;
    };
    // Open, the screen shows whole rows; those far below have not been dressed yet.
    for (const FriendRow* each : rows)
        EXPECT_TRUE(!onScreen(*each) || each->dressed()) << each->properties->zibuName;
    EXPECT_LT(std::ranges::count_if(rows, &FriendRow::dressed), 30);
    EXPECT_FALSE(rows.back()->dressed());

    // However the list is flung, no row shows without its pictures in any frame.
    int bare = 0;
    alice->afterStep = [&] {
        for (const FriendRow* each : list().rows())
            bare += onScreen(*each) && !each->dressed();
    };
    for (int i = 0; i < 60 && scroll() > list().lowerBound(); ++i)
        drag(400, 60, 30);
    alice->wait(3000);
    drag(100, 450, 50);
    alice->wait(1000);
    alice->afterStep = {};
    EXPECT_EQ(bare, 0);
    EXPECT_TRUE(rows.back()->dressed());
}

TEST_F(FriendsListTest, AThousandFriendsOpenWithTheWordsOfTheRowsNearTheScreenAloneAndShowNoRowWithout) {
    startAlice();
    enterWith(1000);
    const auto rows = list().rows();
    ASSERT_EQ(rows.size(), 1000u);
    // Open, the rows on the screen and a screen or two beyond have their glyphs; the others none yet.
    for (const FriendRow* each : rows)
        EXPECT_TRUE(!shows(*each) || written(*each)) << each->properties->zibuName;
    EXPECT_LT(std::ranges::count_if(rows, [](const FriendRow* each) { return written(*each); }), 30);
    EXPECT_FALSE(written(*rows.back()));

    // Flung most of a screen a step to the end and back, no row shows without its words in any step, even
    // before the frame that would write it.
    int unwritten = 0;
    countUnwrittenRows(unwritten, false);
    for (int i = 0; i < 400 && scroll() > list().lowerBound(); ++i)
        drag(400, 30, 16);
    alice->wait(3000);
    EXPECT_EQ(scroll(), list().lowerBound());
    for (int i = 0; i < 400 && scroll() < FriendsTableViewController::kTop; ++i)
        drag(100, 470, 16);
    alice->wait(3000);
    alice->afterStep = {};
    EXPECT_EQ(scroll(), FriendsTableViewController::kTop);
    EXPECT_EQ(unwritten, 0);
    // A row written late reads as one written at once.
    const FriendRow& last = *rows.back();
    EXPECT_EQ(last.zibuNameLabel().text(), "Friend 999");
    EXPECT_EQ(last.numFriendsLabel().text(), "0 friends");
    EXPECT_EQ(last.zibuNameLabel().numLines(), 1);
    EXPECT_TRUE(last.levelAndAgeLabel().text().ends_with("· Level 3")) << last.levelAndAgeLabel().text();
}

TEST_F(FriendsListTest, ALinkThatFliesAFarRowToTheTopShowsItAndTheRowsItPassesWritten) {
    startAlice();
    enterWith(300);
    // The list stands far down at once, as no finger takes it, so that the rows above are still unwritten.
    list().buttonsGroup()->y = FriendsTableViewController::kTop - FriendsTableViewController::kPitch * 150;
    alice->wait(100);
    const FriendRow& far = row("Friend 290");
    ASSERT_FALSE(written(far));
    ASSERT_FALSE(written(row("Friend 60")));
    // The link moves the row to the top, and the list scrolls up past a hundred and fifty rows in a second.
    int unwritten = 0;
    countUnwrittenRows(unwritten, true);
    scene()->newLinkedUser("pet290");
    alice->wait(2000);
    alice->afterStep = {};
    EXPECT_EQ(far.y, FriendsTableViewController::kFirstRowY);
    EXPECT_TRUE(shows(far));
    EXPECT_EQ(far.zibuNameLabel().text(), "Friend 290");
    EXPECT_EQ(unwritten, 0);
}

TEST_F(FriendsListTest, ARestingListLooksOverNoRowsHoweverLong) {
    startAlice();
    enterWith(200);
    std::size_t looked = 0;
    alice->afterStep = [&] { looked += list().rowsLookedAt(); };
    const auto lookedWhile = [&](const std::function<void()>& doing) {
        looked = 0;
        doing();
        return looked;
    };
    // Once the rows in view are dressed, the rows further down cost a resting list's steps nothing.
    alice->wait(500);
    EXPECT_EQ(lookedWhile([&] { alice->wait(1000); }), 0u);
    // A scroll looks them over again and dresses what it brings near; at rest again, the looks stop.
    EXPECT_GT(lookedWhile([&] { drag(400, 100, 300); }), 0u);
    alice->wait(3000);
    EXPECT_EQ(lookedWhile([&] { alice->wait(1000); }), 0u);
    // So do a selection and the move it may start, until a little after it ends.
    FriendRow& chosen = row("Friend 20");
    EXPECT_GT(lookedWhile([&] { bubbleAction(chosen, kFavoriteX); }), 0u);
    alice->wait(3000);
    EXPECT_EQ(scene()->selectedUser.get(), nullptr);
    EXPECT_EQ(lookedWhile([&] { alice->wait(1000); }), 0u);
    alice->afterStep = {};
    for (const FriendRow* each : list().rows()) {
        const float y = each->toStage({0, 0}).y;
        EXPECT_TRUE(y < -FriendRow::kHeight || y > screenHeight() + FriendRow::kHeight || each->dressed());
    }
}

TEST_F(FriendsListTest, AFrameWalksOnlyTheRowsNearTheScreenWhereverTheListStands) {
    startAlice();
    enterWith(200);
    const auto walked = [this] {
        alice->game().runtime().drawFrame();
        return dynamic_cast<const FriendRowsGroup&>(*list().contentGroup()).walkedLastFrame();
    };
    // A screen holds seven rows or so; a few more at each end are walked and left out of the frame.
    EXPECT_LE(walked(), 14);
    for (int i = 0; i < 10; ++i)
        drag(400, 60, 30);
    alice->wait(3000);
    EXPECT_LT(scroll(), -3000.f);
    EXPECT_LE(walked(), 14);
    for (int i = 0; i < 60 && scroll() > list().lowerBound(); ++i)
        drag(400, 60, 30);
    alice->wait(3000);
    EXPECT_EQ(scroll(), list().lowerBound());
    EXPECT_LE(walked(), 14);
    // While a row is chosen, lifted out of the list, the rows may stand out of order: every one is walked.
    alice->tap(160, 300);
    alice->wait(400);
    ASSERT_NE(scene()->selectedUser.get(), nullptr);
    EXPECT_EQ(walked(), 199);
}

TEST_F(FriendsListTest, FourFriendsOnTheShortScreenReachTheLastRow) {
    startAlice();
    enterWith(4);
    ASSERT_EQ(screenHeight(), 480);
    drag(350, 200, 600);
    alice->wait(1000);
    EXPECT_EQ(scroll(), list().lowerBound());
    EXPECT_LT(list().lowerBound(), FriendsTableViewController::kTop);
    // Two rows fit: every release goes back to the top.
    alice->tap(47, 434);
    alice->wait(2500);
    enterWith(2);
    drag(350, 200, 600);
    alice->wait(1000);
    EXPECT_EQ(scroll(), FriendsTableViewController::kTop);
}

TEST_F(FriendsListTest, FavouritesMoveIntoTheirBlockAlsoAfterComingBack) {
    startAlice();
    enterWith(8);
    // The seventh friend becomes the first favourite: the rows above it move down, it moves up, the list
    // scrolls to show its new place, and the rows end in screen order with nobody selected.
    bubbleAction(row("Friend 6"), kFavoriteX);
    alice->wait(100);
    EXPECT_TRUE(scene()->selectedUser);
    alice->wait(1300);
    EXPECT_FALSE(scene()->selectedUser);
    EXPECT_EQ(row("Friend 6").y, 120);
    EXPECT_EQ(row("Friend 0").y, 194);
    EXPECT_EQ(row("Friend 7").y, 120 + 74 * 7);
    EXPECT_TRUE(inScreenOrder());
    EXPECT_EQ(list().contentGroup()->indexOf(row("Friend 6")), 0);

    // Back on the screen the favourite stands first, and the next favourite lands right below it.
    alice->tap(47, 434);
    alice->wait(2500);
    enterScene();
    EXPECT_EQ(row("Friend 6").y, 120);
    drag(300, 100, 600);
    alice->wait(1000);
    bubbleAction(row("Friend 3"), kFavoriteX);
    alice->wait(1500);
    std::vector<float> places;
    for (FriendRow* each : list().rows())
        places.push_back(each->y);
    EXPECT_EQ(row("Friend 3").y, 194);
    EXPECT_EQ(std::ranges::adjacent_find(places), places.end());
    EXPECT_TRUE(inScreenOrder());

    // Taking the favourite away sends the row to the end.
    scrollToTop();
    bubbleAction(row("Friend 6"), kFavoriteX);
    alice->wait(1000);
    EXPECT_FALSE(row("Friend 6").properties->isFavorite);
    EXPECT_EQ(row("Friend 6").y, 120 + 74 * 7);
    EXPECT_TRUE(inScreenOrder());
}

TEST_F(FriendsListTest, ALinkHeardOfTwiceMovesTheRowOnceAndHoldsTheListUntilTheMoveEnds) {
    startAlice();
    enterWith(6, [](int i, FriendInfo& info) { info.isLinked = i == 0; });
    // The mailbox hands the new link over as it goes, the celebration once more a second later.
    scene()->newLinkedUser("pet004");
    EXPECT_TRUE(row("Friend 4").properties->isLinked);
    alice->wait(1000);
    scene()->newLinkedUser("pet004");
    EXPECT_TRUE(scene()->selectedUser);
    alice->wait(400);
    EXPECT_FALSE(scene()->selectedUser);
    EXPECT_EQ(row("Friend 4").y, 194);
    EXPECT_EQ(row("Friend 1").y, 268);
    EXPECT_TRUE(inScreenOrder());
    // Said of a friend linked long ago, it leaves an open bubble and its friend alone.
    alice->tap(160, list().screenY(row("Friend 1")));
    alice->wait(600);
    ASSERT_TRUE(scene()->selectedUser);
    scene()->newLinkedUser("pet000");
    EXPECT_EQ(scene()->selectedUser->properties->zibuName, "Friend 1");
}

TEST_F(FriendsListTest, GreetingsWaitSixHours) {
    startAlice();
    enterWith(2);
    // Greeted just under six hours ago, and just six hours ago (a second goes by while the bubble opens).
    const auto now = alice->server().getActualTime();
    row("Friend 0").properties->lastContact = now - SocialPopUpView::kGreetLock + 2;
    row("Friend 1").properties->lastContact = now - SocialPopUpView::kGreetLock;
    auto& bubble = scene()->socialPopUpView();
    const int social = alice->data().userStats[Need::Social];
    bubbleAction(row("Friend 0"), 258);
    alice->wait(500);
    EXPECT_EQ(bubble.button(4)->image1->alpha, 0.5f);
    EXPECT_TRUE(scene()->selectedUser);
    EXPECT_EQ(alice->data().userStats[Need::Social], social);
    alice->tap(160, 20);
    alice->wait(400);

    const int happiness = alice->data().userStats[Need::Happiness];
    bubbleAction(row("Friend 1"), 258);
    alice->wait(500);
    EXPECT_FALSE(scene()->selectedUser);
    EXPECT_EQ(alice->data().userStats[Need::Social], social + 10);
    EXPECT_EQ(alice->data().userStats[Need::Happiness], happiness);
    EXPECT_TRUE(row("Friend 1").properties->isRecentlyContacted);
}

TEST_F(FriendsListTest, AGiftToALinkedFriendCostsHalfAndAClosedGiftCostsNothing) {
    startAlice();
    enterWith(2, [](int i, FriendInfo& info) { info.isLinked = i == 0; });
    const auto money = alice->data().userData.money;
    bubbleAction(row("Friend 1"), 192);
    alice->wait(600);
    ASSERT_EQ(alice->popups(), std::vector<std::string>{"sendGift"});
    tapCloseButton();
    alice->wait(2500);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_EQ(alice->data().userData.money, money);
    EXPECT_TRUE(scene()->selectedUser);
    alice->tap(160, 20);
    alice->wait(400);

    bubbleAction(row("Friend 0"), 192);
    alice->wait(600);
    alice->tapText("Send");
    alice->wait(3000);
    EXPECT_EQ(alice->data().userData.money, money - 50);
    EXPECT_FALSE(scene()->selectedUser);
}

TEST_F(FriendsListTest, CountersShowUpToNine) {
    startAlice();
    enterWith(1);
    auto& bar = scene()->lowerBar();
    for (const auto& [count, shown] :
         std::vector<std::pair<int, std::string>>{{1, "1"}, {9, "9"}, {10, "+9"}, {25, "+9"}}) {
        bar.updateViewWithMessagesNum(count);
        EXPECT_TRUE(bar.view()->badgeGroup->isVisible);
        EXPECT_EQ(bar.view()->numMessagesLabel->text(), shown);
    }
    bar.updateViewWithMessagesNum(0);
    EXPECT_FALSE(bar.view()->badgeGroup->isVisible);
    for (const auto& [rings, shown] :
         std::vector<std::pair<int, std::string>>{{0, "0"}, {9, "9"}, {10, "+9"}}) {
        alice->data().userData.numRings = rings;
        scene()->updateRingsInLowerBar();
        EXPECT_EQ(bar.view()->ringsNumLabel->text(), shown);
    }
}

TEST_F(FriendsListTest, TheRingShopTakesTheScreensDimmingAwayWhenItCloses) {
    startAlice();
    enterWith(1);
    alice->tap(118, 441);
    alice->wait(800);
    ASSERT_EQ(alice->popups(), std::vector<std::string>{"buyRing"});
    scene()->showBlackScreen();
    alice->wait(300);
    EXPECT_EQ(scene()->blackScreen()->alpha, 1.f);
    tapCloseButton();
    alice->wait(1500);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_EQ(scene()->blackScreen()->alpha, 0.f);
    EXPECT_FALSE(scene()->isShowingPopup);
}

TEST_F(FriendsListTest, AFailedLinkRequestGivesTheButtonsAndTheRingBack) {
    startAlice();
    alice->data().userData.numRings = 1;
    enterWith(1);
    alice->http().setFault(serverPath("send_msg"), {.fail = true});
    bubbleAction(row("Friend 0"), 60);
    alice->wait(600);
    ASSERT_EQ(alice->popups(), std::vector<std::string>{"sendLink"});
    alice->tapText("Ask");
    alice->wait(40000);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"sendLink"});
    EXPECT_FALSE(row("Friend 0").properties->isWaitingLinkAnswer);
    EXPECT_EQ(alice->data().userData.numRings, 1);
    EXPECT_NO_THROW(alice->tapText("Ask"));
}

TEST_F(FriendsListTest, UnlinkNeedsAFullHold) {
    startAlice();
    enterWith(1, [](int, FriendInfo& info) { info.isLinked = true; });
    bubbleAction(row("Friend 0"), 60);
    alice->wait(600);
    ASSERT_EQ(alice->popups(), std::vector<std::string>{"sendUnlink"});
    const auto sent = [this] {
        return std::ranges::count(alice->http().requestLog(), serverPath("send_msg"));
    };
    const auto before = sent();
    // A tap, and a hold let go after two seconds, send nothing.
    alice->tap(95, 396);
    alice->play("press 95 396\nwait 2000\nrelease\nwait 2000");
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(alice->popups(), std::vector<std::string>{"sendUnlink"});
    // Held for three seconds, it goes out even when the finger slid off the button.
    alice->play("press 95 396\nwait 500\nmove 200 300\nwait 2700");
    EXPECT_EQ(sent(), before + 1);
    alice->play("release\nwait 2000");
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_FALSE(row("Friend 0").properties->isLinked);
}

TEST_F(FriendsListTest, ComingBackAfterAMinuteClosesTheWindowsAndGoesHome) {
    startAlice();
    enterWith(2);
    // A short absence keeps the screen.
    alice->play("away 59");
    EXPECT_NE(scene(), nullptr);
    // A gift the server took just before the player left is paid for, and no window is left.
    const auto money = alice->data().userData.money;
    bubbleAction(row("Friend 0"), 192);
    alice->wait(600);
    ASSERT_EQ(alice->popups(), std::vector<std::string>{"sendGift"});
    alice->tapText("Send");
    for (int i = 0; i < 600 && alice->data().userData.money == money; ++i) {
        alice->step();
        auto* window = alice->classes().get<PopupManager>().actualPopup();
        if (window && window->closing())
            break;
    }
    alice->play("away 61\nwait 2000");
    EXPECT_NE(dynamic_cast<PlayScene*>(alice->game().runtime().scenes().current()), nullptr);
    EXPECT_TRUE(alice->popups().empty());
    EXPECT_EQ(alice->data().userData.money, money - 100);
    alice->wait(3000);
    EXPECT_EQ(alice->data().userData.money, money - 100);
}

} // namespace
} // namespace game::testing

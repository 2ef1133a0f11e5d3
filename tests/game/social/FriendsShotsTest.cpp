// Draws the friends screen and its windows in each language and on each screen shape, and writes the
// pictures to the folder named by ZIBU_SHOTS, so that they can be looked at. Skipped without it.
#include "SocialGames.h"
#include "game/gui/CustomFramework.h"
#include "game/social/FriendRow.h"

#include <cstdlib>

namespace game::testing {
namespace {

// One test body runs once for each pairing of screen shape and language: it plays a headless game,
// fills the friends list by hand and saves a picture at each stop. The stops depend on one
// another: a row is selected, its bubble opens a window, the window is closed and the row
// unselected before the next row is chosen. Apart from checking that the friends scene opened, the
// body asserts nothing, since the pictures are there for a person to judge.
struct Look {
    engine::ScreenShape screen;
    const char* screenName;
    const char* language;
};

class FriendsShotsTest : public SocialGamesTest, public ::testing::WithParamInterface<Look> {};

TEST_P(FriendsShotsTest, DrawTheScreenAndItsWindows) {
    const char* shots = std::getenv("ZIBU_SHOTS");
    if (!shots)
        GTEST_SKIP() << "set ZIBU_SHOTS to a folder to draw the friends screen";
    // An existing folder is no error here, so all the looks can share one.
    std::filesystem::create_directories(shots);
    const Look look = GetParam();
    auto& alice = newPlayer("alice", "Alice", 12, look.screen, look.language);
    // newPlayer has already waited 3 seconds; these 20 more let the start-up go on before the list
    // is filled by hand.
    alice.wait(20000);
    const auto shot = [&](const std::string& name) {
        // The screen and language are part of the file name, so one look does not overwrite
        // another's pictures.
        alice.play(fmt::format("shot {}/{}-{}-{}.png", shots, name, look.screenName, look.language));
    };
    const std::vector<std::pair<std::string, int>> friends{
        {"Luna", 12}, {"Milo", 6}, {"Bartholomew", 3}, {"Pipa", 15}, {"Coco", 1}, {"Kiwi", 8}, {"Zuzu", 20}};
    // A reference to the delegate's own list, so the push_back below and the later clear() change
    // what the game itself holds.
    auto& list = alice.server().FriendsDelegate->friendsList;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        auto info = std::make_shared<FriendInfo>();
        info->zibuUserID = fmt::format("pet{}", i);
        info->zibuName = friends[i].first;
        info->expLevel = friends[i].second;
        info->facebookNumFriends = 120 + int(i) * 7;
        // Each pet is nine days older than the one before: Luna is made now, Milo 9 days ago, Zuzu
        // 6 * 9 = 54 days ago.
        info->creationDate = static_cast<std::int64_t>(clock.unixNow()) - 86400 * std::int64_t(i * 9);
        // The states are spread over different pets, so that a single picture of the list shows
        // them: Luna linked, Milo waiting for an answer, Pipa a favourite, Coco contacted 100
        // seconds ago.
        info->isLinked = i == 0;
        info->isWaitingLinkAnswer = i == 1;
        info->isFavorite = i == 3;
        info->lastContact = i == 4 ? static_cast<std::int64_t>(clock.unixNow()) - 100 : 0;
        info->isRecentlyContacted = i == 4;
        list.push_back(info);
    }
    alice.data().userData.numRings = 3;
    // Taps in the scene's points, from the middle of the screen.
    const auto& screen = alice.classes().get<CustomFramework>();
    // dx counts from the middle, so one offset finds the same button on each screen width, while y
    // is taken as it is. Both are scaled before they reach the driver.
    const auto tap = [&](float dx, float y) {
        alice.tap((screen.middleX + dx) * screen.customScale, y * screen.customScale);
    };
    const float bottom = screen.top;
    // middleX cancels out in tap(), which leaves x = 45, measured from the left edge on every
    // screen.
    const auto phone = [&] { tap(45 - screen.middleX, bottom - 45); };
    phone();
    alice.wait(2500);
    shot("list");
    auto* scene = alice.friendsScene();
    // The lambdas below go through this pointer, so they are used only until the tap that leads
    // home.
    ASSERT_NE(scene, nullptr);
    // A row is tapped where it stands at that moment. A name that no row has taps nothing and
    // raises no error.
    const auto select = [&](const std::string& name) {
        for (FriendRow* row : scene->friendsList().rows())
            if (row->properties->zibuName == name)
                tap(0, scene->friendsList().screenY(*row));
        alice.wait(600);
    };
    // Needs a selected row. The bubble lies above a row in the lower half, so the tap goes to y -
    // 104, and below any other row, at y + 82.
    const auto bubbleTap = [&](float dx) {
        const float y = scene->friendsList().screenY(*scene->selectedUser);
        tap(dx, y > SocialPopUpView::kLowerHalf ? y - 104 : y + 82);
        alice.wait(800);
    };
    const auto closeWindow = [&] {
        if (auto* window = alice.classes().get<PopupManager>().actualPopup())
            window->popupEnded();
        alice.wait(600);
    };
    const auto unselect = [&] {
        tap(0, 20);
        alice.wait(400);
    };
    select("Luna");
    shot("bubble-linked");
    unselect();
    select("Pipa");
    shot("bubble-above");
    bubbleTap(-100);
    shot("send-link");
    closeWindow();
    bubbleTap(32);
    shot("send-gift");
    closeWindow();
    unselect();
    select("Luna");
    bubbleTap(-100);
    shot("send-unlink");
    closeWindow();
    unselect();
    // With no rings left, the same tap on Pipa that drew "send-link" now leads to the window for
    // buying.
    alice.data().userData.numRings = 0;
    select("Pipa");
    bubbleTap(-100);
    shot("send-link-buy");
    closeWindow();
    unselect();
    select("Milo");
    shot("bubble-waiting");
    unselect();

    // Home, without the rating letter or the VIP offer in the way, and back.
    alice.data().userData.isVIP = true;
    alice.data().userStats.lastVersionRated = alice.classes().app().version;
    tap(-118, bottom - 36);
    alice.wait(2500);
    // Emptied before the friends screen is opened again, so that it opens with no friends.
    list.clear();
    phone();
    alice.wait(2500);
    shot("no-friends");
}

INSTANTIATE_TEST_SUITE_P(Looks, FriendsShotsTest,
                         ::testing::Values(Look{engine::ScreenShape::Phone, "phone", "en"},
                                           Look{engine::ScreenShape::Phone, "phone", "es"},
                                           Look{engine::ScreenShape::Phone, "phone", "pt"},
                                           Look{engine::ScreenShape::TallPhone, "tall", "en"},
                                           Look{engine::ScreenShape::TallPhone, "tall", "es"},
                                           Look{engine::ScreenShape::TallPhone, "tall", "pt"},
                                           Look{engine::ScreenShape::Tablet, "tablet", "es"},
                                           Look{engine::ScreenShape::Tablet, "tablet", "en"},
                                           Look{engine::ScreenShape::Tablet, "tablet", "pt"}),
                         [](const ::testing::TestParamInfo<Look>& param) {
                             // Gives suffixes such as "phone_en". GoogleTest wants them unique and
                             // made of letters, digits and underscores, so the hyphen of the
                             // picture names cannot be used.
                             return std::string(param.param.screenName) + "_" + param.param.language;
                         });

} // namespace
} // namespace game::testing

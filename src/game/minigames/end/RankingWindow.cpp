/*
 * Shows friends' best scores for one minigame in a small window with one button whose job depends
 * on a state. With server data loaded, fill goes straight to the podium; otherwise it offers to
 * connect. A tap on the button shares the score when logged in, or else starts a login and hides
 * the buttons. The login ends in one of its two callbacks, or in watchLogin when neither has
 * settled it, and each way leads to the podium or back to connect with the buttons shown again.
 */
#include "game/minigames/end/RankingWindow.h"

#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/BitmapText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/kit/KitButtons.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"

#include <fmt/format.h>

namespace game {
namespace {

constexpr const char* kSheet = "minigamecommonatlas";
constexpr float kWindowSize = 100;
constexpr float kTitleAbove = 86;
constexpr engine::Point kScoreGroup{0, -40};
constexpr engine::Point kButton{-24, 64};
constexpr engine::Point kNext{106, 66};
constexpr float kPlaceSpacing = 74;
constexpr float kPlaceY = 20;
constexpr float kPictureRadius = 24;
constexpr const char* kMedals[] = {"gold", "silver", "bronze"};

} // namespace

RankingWindow::RankingWindow(ClassManager& classes, engine::Group& parent, int gameNum, int points)
    : Owner(classes.runtime()), classes_(classes), gameNum_(gameNum), points_(points) {
    auto& kit = classes_.get<GUIKit>();
    auto& builder = classes_.get<GUIBuilder>();
    auto window = builder.newGenericWindowWithSizeAndColor(kWindowSize, WindowColor::Blue);
    auto& shown = *window;
    // The reference is taken before this move, since ownership passes to the parent and the local
    // pointer can't be used afterwards.
    parent.adopt(std::move(window), std::nullopt);
    window_ = shown;
    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(
        shown, classes_.get<UserText>().translate("EndMinigameRanking"), 20, ColorList::boldBlueText);
    title.y = -kTitleAbove;

    auto& scores = shown.add<engine::Group>();
    scores.setPosition(kScoreGroup.x, kScoreGroup.y);
    builder.createEmbossedSquareWithSize(scores, 40);
    highScoreGroup_ = scores;

    auto& button = kit.buttons().newEmptyButton(shown);
    button.add<engine::Image>(kit.sheets().frame("globalatlas", "facebook"), 198, 48);
    // The label starts without text; fill or buildPodium sets it to match the state.
    label_ = kit.newBitmapText(button, {.font = "ZibuRegular", .fontSize = 14, .x = 18, .y = -2});
    button.setPosition(kButton.x, kButton.y);
    button.onTap = [this](KitButton&) { onButton(); };
    button_ = button;

    auto& next = kit.buttons().newEmptyButton(shown);
    next.add<engine::Image>(kit.sheets().frame(kSheet, "next"), 40, 40);
    next.setPosition(kNext.x, kNext.y);
    next_ = next;

    // Only a conflict raised during this window's own login counts. The flag is kept for
    // watchLogin, which cleans up once the popups are gone.
    listen(std::string(popups::accountConflict.row.name), [this](const engine::Event&) {
        if (state_ == State::loggingIn)
            conflictSeen_ = true;
    });
}

void RankingWindow::fill() {
    if (classes_.get<ServerManager>().isEverythingLoaded) {
        buildPodium();
        return;
    }
    state_ = State::connect;
    auto& kit = classes_.get<GUIKit>();
    auto& info = kit.newBitmapText(*highScoreGroup_,
                                   {.font = "ZibuRegular",
                                    .fontSize = 16,
                                    .width = 240,
                                    .lineHeight = 18,
                                    .text = classes_.get<UserText>().translate("EndMinigameConnectButton"),
                                    .y = 8});
    const auto blue = ColorList::boldBlueText;
    info.setFillColor(blue.r, blue.g, blue.b);
    infoText_ = info;
    label_->setText(classes_.get<UserText>().translate("EndMinigameConnectLabel"));
}

void RankingWindow::buildPodium() {
    state_ = State::podium;
    // The player's own best comes from the first row of the table, in a column named after the
    // game, such as minigame3 for game 3. No row or no integer there counts as 0.
    const auto rows = classes_.get<DatabaseManager>().getValues({.table = "minigames"});
    std::int64_t best = 0;
    if (!rows.empty())
        best = rows.front()[fmt::format("minigame{}", gameNum_)].integer().value_or(0);
    const auto& friends = classes_.get<FriendsDelegate>();
    const auto entries = friends.getHighScoresForMinigame(gameNum_, best);

    // A rebuild drops the earlier podium first, or the new places would be drawn along with the
    // old ones.
    if (auto* old = podium_.get())
        old->removeSelf();
    auto& podium = highScoreGroup_->add<engine::Group>();
    podium_ = podium;
    auto& sheets = classes_.get<GUIKit>().sheets();
    // At most three places are built, which also keeps the index into kMedals in range. With no
    // entries the loop is skipped and the podium stays empty.
    const int k = int(std::min<std::size_t>(entries.size(), 3));
    for (int i = 1; i <= k; ++i) {
        const auto& entry = entries[std::size_t(i - 1)];
        auto& place = podium.add<engine::Group>();
        // Centres the row for any count: three places stand at x -74, 0 and 74, two at -37 and 37,
        // and a single one at 0.
        place.setPosition((float(i) - float(k + 1) / 2) * kPlaceSpacing, kPlaceY);
        auto& picture = place.add<engine::Circle>(kPictureRadius);
        picture.y = -4;
        // Set before the download check, so a friend without a downloaded picture has a face too.
        picture.paint = sheets.picture("assets/graphics/social/avatar.png");
        if (friends.checkIfImageDownloaded(entry.facebookID)) {
            try {
                picture.paint = sheets.picture(friends.getFriendPicture(entry.facebookID));
            } catch (const std::exception&) {
                // A picture that cannot be read keeps the default face.
            }
        }
        place.add<engine::Image>(sheets.frame(kSheet, "podium"), 53, 56);
        auto& medal = place.add<engine::Image>(sheets.frame(kSheet, kMedals[i - 1]), 29, 29);
        medal.setPosition(-16, -32);
        auto& score = classes_.get<GUIKit>().newBitmapText(place, {.font = "ZibuRegular",
                                                                   .fontSize = 7,
                                                                   .width = 60,
                                                                   .text = fmt::format(" {} ", entry.score),
                                                                   .y = 20});
        const auto blue = ColorList::boldBlueText;
        score.setFillColor(blue.r, blue.g, blue.b);
    }
    podiumSize_ = k;
    label_->setText(classes_.get<UserText>().translate("EndMinigameShareButton"));
    if (auto* info = infoText_.get())
        info->isVisible = false;
    // After a login the buttons are still hidden by onButton, so they must be brought back here.
    showButtons(true);
}

void RankingWindow::showButtons(bool shown) {
    for (KitButton* button : {button_.get(), next_.get()}) {
        if (!button)
            continue;
        if (shown)
            button->showButton();
        else
            button->hideButton();
    }
}

// Shares this run's points, not the stored best, and leaves the state alone when already logged
// in.
void RankingWindow::onButton() {
    auto& facebook = classes_.get<FacebookDelegate>();
    if (facebook.isLoggedInFacebook) {
        classes_.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{.action = "shareScore"});
        facebook.sendHighScore(points_, gameNum_);
        return;
    }
    // The state is set before init, because both callbacks ignore their result unless it is
    // loggingIn, even if one runs at once.
    state_ = State::loggingIn;
    conflictSeen_ = false;
    showButtons(false);
    // The callbacks can outlive this window. They test this weak pointer before touching any
    // member, so the order of the conditions below matters.
    const std::weak_ptr<int> alive = life_;
    facebook.init(
        [this, alive] {
            // A success that arrives after watchLogin has closed the attempt is ignored.
            if (!alive.expired() && state_ == State::loggingIn)
                buildPodium();
        },
        [this, alive] {
            if (alive.expired() || state_ != State::loggingIn)
                return;
            state_ = State::connect;
            showButtons(true);
            openPopup(classes_.get<GameHooks>(), popups::genericError, AlertParams{});
        });
}

// Does nothing unless a login is pending. It returns early while the login or a popup is still
// open, so it has to be called again until the state changes.
void RankingWindow::watchLogin() {
    if (state_ != State::loggingIn)
        return;
    auto& facebook = classes_.get<FacebookDelegate>();
    if (facebook.loginOpen() || classes_.get<PopupManager>().actualPopup())
        return;
    // The login ended without a word: the player settled or left the account-conflict windows.
    if (conflictSeen_) {
        facebook.hasAccountConflict = false;
        // The account was not linked: the next tap logs in again, rather than sharing as that account.
        facebook.isLoggedInFacebook = false;
        facebook.saveFacebookUser = true;
        facebook.tempFacebookID.reset();
        conflictSeen_ = false;
    }
    // The same choice as in fill: loaded data gives the podium, otherwise the player can tap
    // connect again.
    if (classes_.get<ServerManager>().isEverythingLoaded) {
        buildPodium();
        return;
    }
    state_ = State::connect;
    showButtons(true);
}

} // namespace game

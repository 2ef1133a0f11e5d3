/*
 * Asks the player for a rating in a letter with two custom steps. The letter starts after a short
 * delay; the first step offers a yes button, whose tap registers the second, with the stars, the
 * rate button and a remind-me line. Either answer there is logged and sends the letter off the
 * screen, and the popup ends when that flight is over. The time of asking is stored on opening,
 * the rated version only on a tap on rate.
 */
#include "game/home/missions/RateThisAppLetter.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/core/BuildSettings.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/services/GameHooks.h"

#include <string>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr engine::Duration kStartDelay = 500ms;
constexpr engine::Duration kFlyAway = 500ms;
// Below the letter's centre; the stars and the rate button sit clear of a two-line page.
constexpr float kButtonBelow = 70;
constexpr float kRateBelow = 74;
constexpr float kStarsBelow = 36;
// On the paper, between the rate button and the paper's lower edge, where it reads in the letter's ink.
constexpr float kRemindBelow = 107;
constexpr float kRemindAreaHeight = 22;
constexpr float kStarSize = 21;
constexpr float kStarsApart = 25;
constexpr int kStars = 5;

// Writes one column of the stats table. Callers set the value in GlobalData first and pass that
// same value on, so memory and database agree.
void storeInStats(ClassManager& classes, const char* column, std::int64_t value) {
    classes.get<DatabaseManager>().updateValues({.table = "stats", .columns = {column}, .values = {value}});
}

} // namespace

RateThisAppLetter::RateThisAppLetter(engine::Runtime& runtime, ClassManager& classes)
    : PopupWindow(runtime), classes_(classes) {
    const auto& texts = classes.get<UserText>();
    std::vector<std::string> pages;
    // The pages count from 1, since the number becomes the end of the text's key.
    for (int page = 1; page <= kPages; ++page)
        pages.push_back(texts.translate("RateThisAppLetterText" + std::to_string(page)));
    // The letter places itself on the screen; the window sits at the screen's centre.
    const auto& screen = classes.get<CustomFramework>();
    auto& onScreen = add<engine::Group>();
    onScreen.setPosition(-screen.middleX, -screen.middleY);
    letter_ = classes.get<LetterClass::Factory>().newLetter(onScreen, std::move(pages));

    auto& data = classes.get<GlobalData>();
    // Stored as the window is built, not when the player answers, so a letter left without an
    // answer still counts as asked.
    data.userStats.lastTimeAskedRate = classes.get<GameClock>().getActualTime();
    storeInStats(classes, "lastTimeAskedRate", data.userStats.lastTimeAskedRate);

    // The step is registered before the letter starts, so it is in place when the yes page is
    // reached.
    letter_->insertCustomStep(kYesPage, [this] { showYesStep(); });
    // Half a second passes before this runs, so letter_ is checked again before it is used.
    after(kStartDelay, [this] {
        if (letter_)
            letter_->start();
    });
}

std::unique_ptr<PopupWindow> RateThisAppLetter::newWindow(ClassManager& classes) {
    return std::make_unique<RateThisAppLetter>(classes.runtime(), classes);
}

// The button is added to the letter itself, so it moves along with it. yes_ keeps hold of it so
// that onYesTap() can tell whether it still shows.
void RateThisAppLetter::showYesStep() {
    auto& yes = classes_.get<GUIKit>().buttons().newSmallButton(*letter_, ButtonColor::Green,
                                                                classes_.get<UserText>().translate("yes"));
    yes.y = kButtonBelow;
    yes.onTap = [this](KitButton&) { onYesTap(); };
    yes_ = &yes;
}

void RateThisAppLetter::onYesTap() {
    // A button that is gone or already hidden ignores the tap, which keeps the rating step from
    // being inserted twice.
    if (!yes_ || !yes_->isVisible)
        return;
    yes_->hideButton();
    // The text is marked finished and the rating step inserted before tap() is called by hand, so
    // the letter finds both in place when it acts on the tap.
    letter_->hasFinishedText = true;
    letter_->insertCustomStep(kRatingPage, [this] { showRatingStep(); });
    letter_->tap();
}

void RateThisAppLetter::showRatingStep() {
    auto& kit = classes_.get<GUIKit>();
    const auto& texts = classes_.get<UserText>();
    auto& letter = *letter_;
    const auto star = kit.sheets().picture("assets/graphics/interface/rating_star.png");
    // The stars are plain pictures without a tap of their own, so no number of stars is read from
    // them.
    for (int i = 0; i < kStars; ++i) {
        auto& image = letter.add<engine::Image>(star, kStarSize, kStarSize);
        // Centres the row: with five stars the offsets run from -2 to 2, so x goes -50, -25, 0,
        // 25, 50, leaving 4 between stars 21 wide.
        image.setPosition((float(i) - float(kStars - 1) / 2) * kStarsApart, kStarsBelow);
    }
    auto& rate =
        kit.buttons().newSmallButton(letter, ButtonColor::Green, texts.translate("RateThisAppRateButton"));
    rate.y = kRateBelow;
    rate.onTap = [this](KitButton&) { onRateTap(); };
    rate_ = &rate;

    auto& remind = letter.add<engine::Group>();
    remind.y = kRemindBelow;
    // An unseen rectangle that still takes touches gives the small line of text a tap area of 200
    // by 22.
    auto& area = remind.add<engine::Rectangle>(200, kRemindAreaHeight);
    area.isVisible = false;
    area.isHitTestable = true;
    auto& label = kit.newBitmapText(remind, {.font = "ZibuRegular",
                                             .fontSize = 12,
                                             .width = 200,
                                             .text = texts.translate("RateThisAppRemindMeButton")});
    label.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    remind.onTap([this](const engine::Tap&) {
        onRemindTap();
        return true;
    });
    remind_ = &remind;
}

// Shares the leaving_ check with onRemindTap(), so one letter takes a single answer, whichever
// comes first.
void RateThisAppLetter::onRateTap() {
    if (leaving_)
        return;
    auto& data = classes_.get<GlobalData>();
    // The version is stored for the tap itself, before the store page is opened; whether a rating
    // was then given is not known here.
    data.userStats.lastVersionRated = classes_.app().version;
    storeInStats(classes_, "lastVersionRated", data.userStats.lastVersionRated);
    classes_.get<GameHooks>().logEvent("ShowRateAppPopup", {{"RateApp", "true"}});
    // A build without a store page opens nothing, and the letter goes on all the same.
    if (const std::string url = settings::kRatingUrl; !url.empty())
        classes_.runtime().platform().device.openUrl(url);
    leave();
}

// Stores no version, so lastVersionRated keeps its earlier value; the time of asking was already
// saved on opening.
void RateThisAppLetter::onRemindTap() {
    if (leaving_)
        return;
    classes_.get<GameHooks>().logEvent("ShowRateAppPopup", {{"RateApp", "false"}});
    leave();
}

// The flag goes up first, so taps during the flight do nothing. The two controls are checked
// because they exist only once the rating step has been shown.
void RateThisAppLetter::leave() {
    leaving_ = true;
    if (remind_)
        remind_->isVisible = false;
    if (rate_)
        rate_->deactivate();
    // One and a half times the screen's top measure, so a top of 240 sends the letter to -360.
    const float away = -1.5f * classes_.get<CustomFramework>().top;
    // popupEnded() waits for the tween, because ending the popup earlier would cut the flight
    // short.
    letter_->tween({.y = away}, kFlyAway, engine::Ease::InOutQuint).then([this] { popupEnded(); });
}

} // namespace game

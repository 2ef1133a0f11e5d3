/*
 * Draws one mission as a sliding card and carries it from progress to reward. The face covers a
 * strip of options, and the skip and help panels wait one card width to the right, so showing one
 * means sliding the whole card left. A tap on the face opens or closes the options until the
 * mission is finished, and then collects the reward. Collecting and skipping both end in close,
 * which locks the card, saves the record and starts the exit. The slides share four tween handles,
 * which are cancelled before new ones start.
 */
#include "game/home/missions/MissionCard.h"

#include "engine/Runtime.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/core/BuildSettings.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupWindow.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr engine::Duration kSlide = 300ms;
constexpr engine::Duration kTurn = 200ms;
constexpr float kBarWidth = 74;
constexpr float kBarHeight = 20;
// The reward plate, the progress bar, the go-to button and the collect sign all stand on this row.
constexpr float kLowerRow = 24;
constexpr float kPlateX = -76;
constexpr float kBarX = 74;
constexpr float kOptionsX = 92;
// Skipping costs three times the reward: 60 coins for a mission that pays 20.
constexpr int kSkipFactor = 3;
constexpr int kHelpLines = 3;
constexpr engine::Color kFinishedTint = engine::Color::rgb(1, 0.85f, 0.52f);
constexpr const char* kSocialScene = "scripts.scenes.SocialScene";

engine::Image& image(ClassManager& classes, engine::Group& parent, std::string_view frame, float width,
                     float height) {
    return parent.add<engine::Image>(classes.get<GUIKit>().sheets().frame("playsceneatlas", frame), width,
                                     height);
}

BitmapText& text(ClassManager& classes, engine::Group& parent, const BitmapTextOptions& options,
                 engine::Color color) {
    auto& made = classes.get<GUIKit>().newBitmapText(parent, options);
    tint(made, color);
    return made;
}

std::string translate(ClassManager& classes, std::string_view key) {
    return classes.get<UserText>().translate(key);
}

/// A text that must keep to a number of lines, as a long help does in some languages, is drawn smaller
/// until it does, its lines kept as close as they were.
void keepToLines(BitmapText& label, int lines) {
    constexpr float kSmallest = 9;
    // The space between lines stays fixed while the font shrinks: 13 on a line height of 15 leaves
    // 2, so a font of 12.5 gets 14.5.
    const float leading = label.lineHeight() - label.fontSize();
    // Stops at size 9 even if the text still has too many lines, so callers cannot count on the
    // limit being met.
    while (label.numLines() > lines && label.fontSize() > kSmallest) {
        const float smaller = label.fontSize() - 0.5f;
        label.setFontSize(smaller);
        label.setLineHeight(smaller + leading);
        label.setText(std::string(label.text()));
    }
}

} // namespace

engine::Color boardOrange() {
    return ColorList::orangeBoldColor;
}

void tint(BitmapText& label, engine::Color color) {
    label.setFillColor(color.r, color.g, color.b);
}

std::vector<engine::Image*> newBoardFrame(ClassManager& classes, engine::Group& parent) {
    auto& centre = image(classes, parent, "board_center", 216, 97);
    auto& left = image(classes, parent, "board_corners", 19, 97);
    // Half of both widths puts the edges side by side: (216 + 19) / 2 = 117.5, for a board 254
    // wide.
    left.x = -(216 + 19) / 2.f;
    auto& right = image(classes, parent, "board_corners", 19, 97);
    right.x = (216 + 19) / 2.f;
    // The right edge is the left picture mirrored.
    right.xScale = -1;
    // Returned so that the face can recolour its frame later; the panels ignore the result.
    return {&centre, &left, &right};
}

KitButton& newFrameButton(ClassManager& classes, engine::Group& parent, std::string_view frame, float width,
                          float height, const std::string& label, engine::Color color, float fontSize) {
    auto& button = classes.get<GUIKit>().buttons().newEmptyButton(parent);
    image(classes, button, frame, width, height);
    text(classes, button, {.font = "ZibuRegular", .fontSize = fontSize, .width = width, .text = label},
         color);
    return button;
}

// Members are built in the order the class declares them, whatever the order written here.
// missionInfo must come before missionArray, which takes the pointer whose id it reads, and before
// skipCost; frontGroup must come before the parts added to it. The mission's id has to be known to
// the manager, as the result is used unchecked.
MissionCard::MissionCard(engine::Runtime& runtime, ClassManager& classes, MissionRecordPtr mission,
                         std::function<void(MissionCard&)> onLeave)
    : Group(runtime), missionInfo(*classes.get<MissionsManager>().getInfoByID(mission->id)),
      missionArray(std::move(mission)), skipCost(kSkipFactor * missionInfo.coins),
      frontGroup(classes.get<GUIKit>().buttons().newEmptyButton(*this)), backGroup(addAt<engine::Group>(0)),
      skipGroup(add<engine::Group>()), progressGroup(frontGroup.add<engine::Group>()),
      arrow(image(classes, frontGroup, "arrow", 12, 19)),
      infoButton(newFrameButton(classes, backGroup, "info", 64, 25, "+info", ColorList::boldBlueText)),
      skipButton(newFrameButton(classes, backGroup, "skip", 64, 25, translate(classes, "skipMission"),
                                engine::Color::white())),
      classes_(classes), onLeave_(std::move(onLeave)) {
    const auto& info = missionInfo;
    const auto& record = *missionArray;

    // The face.
    for (auto* piece : newBoardFrame(classes, frontGroup)) {
        // The progress group and the arrow were added to the face by the initialisers, so the
        // frame has to be moved behind them.
        frontGroup.toBack(*piece);
        framePieces_.emplace_back(piece);
    }
    auto& title = text(classes, frontGroup,
                       {.font = "ZibuRegular",
                        .fontSize = 14,
                        .width = 200,
                        .lineHeight = 15,
                        .align = TextAlign::Left,
                        .text = translate(classes, info.description),
                        .x = -8,
                        .y = -14},
                       boardOrange());
    // Lifts a taller title a little more: one 30 high goes up by 3, from -14 to -17.
    title.y -= title.height() / 10;
    titleText = title;

    auto& plate = frontGroup.add<engine::Group>();
    plate.setPosition(kPlateX, kLowerRow);
    image(classes, plate, info.isSpins() ? "reward_1" : "reward_2", 75, 21);
    if (info.isSpins())
        text(classes, plate, {.font = "ZibuRegular", .fontSize = 14, .width = 75, .text = "ruleta"},
             ColorList::boldBlueText);
    else
        text(classes, plate,
             {.font = "ZibuRegular", .fontSize = 14, .width = 75, .text = "+" + std::to_string(info.coins)},
             ColorList::boldGreenText);

    progressGroup.setPosition(kBarX, kLowerRow);
    auto& bgBar = progressGroup.add<engine::Rectangle>(kBarWidth, kBarHeight);
    bgBar.setFillColor(0.96f, 0.62f, 0.2f);
    auto& fillBar = progressGroup.add<engine::Rectangle>(kBarWidth, kBarHeight);
    fillBar.setFillColor(1, 0.85f, 0.2f);
    // Anchored at its left end, so scaling makes the bar grow to the right from -37.
    fillBar.setAnchor(0, 0.5f);
    fillBar.x = -kBarWidth / 2;
    // Keeps a target of 0 from dividing by zero.
    const auto target = std::max<std::int64_t>(info.target(), 1);
    // 3 of 4 gives 0.751. The extra 0.001 keeps the scale above zero when nothing is counted, and
    // the cap stops the bar at full width. The text below shows the raw numbers, uncapped.
    fillBar.xScale = std::min(1.f, float(record.count()) / float(target)) + 0.001f;
    image(classes, progressGroup, "progress", 75, 21);
    text(classes, progressGroup,
         {.font = "ZibuRegular",
          .fontSize = 13,
          .width = 75,
          .text = std::to_string(record.count()) + " / " + std::to_string(info.target())},
         boardOrange());

    arrow.setPosition(112, -30);
    // A mission with a go-to gets this button on its face and no help panel; one without gets the
    // help panel and its info button.
    if (info.goTo) {
        auto& go = newFrameButton(classes, frontGroup, "fb", 70, 25, translate(classes, "goToButton"),
                                  engine::Color::white(), 16);
        go.setPosition(0, kLowerRow);
        go.onTap = [this](KitButton&) { onTapGotoButton(); };
        gotoButton = &go;
    }
    // Tapping an unfinished face only slides it; update turns the tap animation on when there is a
    // reward to collect.
    frontGroup.animateOnTap = false;
    frontGroup.onTap = [this](KitButton&) { onButtonTap(); };

    // The options behind the face.
    infoButton.setPosition(kOptionsX, -15);
    skipButton.setPosition(kOptionsX, 15);
    infoButton.onTap = [this](KitButton&) { showInfo(); };
    skipButton.onTap = [this](KitButton&) { showSkipGroup(); };
    if (info.goTo) {
        infoButton.hideButton();
        // With the info button hidden, skip moves to the middle of the strip.
        skipButton.y = 0;
    }
    backGroup.isVisible = false;

    // The skip panel.
    skipGroup.x = kWidth;
    newBoardFrame(classes, skipGroup);
    text(classes, skipGroup,
         {.font = "ZibuRegular",
          .fontSize = 14,
          .width = 220,
          .text = translate(classes, "skipMissionWarning"),
          .y = -28},
         boardOrange());
    auto& coin =
        skipGroup.add<engine::Image>(classes.get<GUIKit>().sheets().frame("globalatlas", "coin"), 20, 20);
    auto& cost =
        text(classes, skipGroup,
             {.font = "ZibuRegular", .fontSize = 16, .width = 80, .text = std::to_string(skipCost), .y = -4},
             boardOrange());
    // The coin and the number side by side, centred together.
    const float together = 20 + 4 + cost.width();
    // With a number 24 wide the pair takes 20 + 4 + 24 = 48: the coin's centre is at -14 and the
    // number's at 12, leaving 4 between them.
    coin.setPosition(-together / 2 + 10, -4);
    cost.x = together / 2 - cost.width() / 2;
    auto& cancel = newFrameButton(classes, skipGroup, "confirm", 78, 25, translate(classes, "cancelSkip"),
                                  ColorList::boldGreenText);
    cancel.setPosition(-60, 26);
    cancel.onTap = [this](KitButton&) { backToFrontGroup(); };
    cancelButton = &cancel;
    auto& confirm = newFrameButton(classes, skipGroup, "skip", 78, 25, translate(classes, "skipMission"),
                                   engine::Color::white());
    confirm.setPosition(60, 26);
    confirm.onTap = [this](KitButton&) { skipMission(); };
    confirmButton = &confirm;

    // The help panel, for missions without a go-to.
    if (!info.goTo) {
        auto& help = add<engine::Group>();
        help.x = kWidth;
        newBoardFrame(classes, help);
        auto& words = text(classes, help,
                           {.font = "ZibuRegular",
                            .fontSize = 13,
                            .width = 220,
                            .lineHeight = 15,
                            .text = translate(classes, info.helpDescription),
                            .y = -12},
                           boardOrange());
        // Up to three lines fit above the back button; a third one lifts the others.
        keepToLines(words, kHelpLines);
        // Two lines or fewer stay in place. A third moves the text up by one line height, 15 if
        // the font was not shrunk.
        words.y -= words.lineHeight() * float(std::max(0, words.numLines() - 2));
        helpText = words;
        auto& back = newFrameButton(classes, help, "confirm", 78, 25, translate(classes, "backToMission"),
                                    ColorList::boldGreenText);
        back.y = 28;
        back.onTap = [this](KitButton&) { backToFrontGroup(); };
        help.isVisible = false;
        infoGroup = &help;
    }
    // A mission already finished when the card is made shows its collect sign at once.
    update();
}

void MissionCard::update() {
    // The collect sign also marks that the change was made, so repeated calls add nothing twice.
    if (missionArray->isFinished != 1 || collectButton)
        return;
    frontGroup.animateOnTap = true;
    progressGroup.isVisible = false;
    arrow.isVisible = false;
    if (gotoButton)
        gotoButton->hideButton();
    for (auto& piece : framePieces_)
        if (piece)
            piece->setFillColor(kFinishedTint.r, kFinishedTint.g, kFinishedTint.b);
    // A plain group, not a button: the tap on it belongs to the face, where onButtonTap collects
    // the reward.
    auto& collect = frontGroup.add<engine::Group>();
    collect.setPosition(kBarX, kLowerRow);
    image(classes_, collect, "confirm", 78, 25);
    text(classes_, collect,
         {.font = "ZibuRegular",
          .fontSize = 14,
          .width = 78,
          .text = translate(classes_, "collectMissionReward")},
         ColorList::boldGreenText);
    collectButton = &collect;
}

void MissionCard::cancelTweeners() {
    for (auto* handle : {&tweener1, &tweener2, &tweener3, &tweener4})
        handle->cancel();
}

void MissionCard::clean() {
    cancelTweeners();
}

void MissionCard::slideFaceAndCard(float card, float face, float arrowRotation) {
    // Overwrites the handles, so callers cancel the running tweens first; a replaced one could no
    // longer be stopped.
    tweener1 = tween({.x = card}, kSlide, engine::Ease::OutExpo);
    tweener2 = frontGroup.tween({.x = face}, kSlide, engine::Ease::OutExpo);
    tweener3 = arrow.tween({.rotation = arrowRotation}, kTurn);
}

void MissionCard::onButtonTap() {
    // Without this, an earlier closing slide could finish after the options were opened again and
    // hide them.
    cancelTweeners();
    if (closed_)
        return;
    if (missionArray->isFinished == 1) {
        close(false);
        return;
    }
    if (showingOptions) {
        showingOptions = false;
        // The options are hidden only when the face has covered them again.
        tweener2 = frontGroup.tween({.x = 0}, kSlide, engine::Ease::OutExpo).then([this] {
            backGroup.isVisible = false;
        });
        tweener3 = arrow.tween({.rotation = 0}, kTurn);
    } else {
        showingOptions = true;
        backGroup.isVisible = true;
        tweener2 = frontGroup.tween({.x = -kOptionsShift}, kSlide, engine::Ease::OutExpo);
        tweener3 = arrow.tween({.rotation = -180}, kTurn);
    }
}

void MissionCard::showInfo() {
    cancelTweeners();
    // Both panels stand in the same place, so the other is hidden before the card slides.
    skipGroup.isVisible = false;
    if (infoGroup)
        infoGroup->isVisible = true;
    tweener1 = tween({.x = -kWidth}, kSlide, engine::Ease::OutExpo);
    // The face closes over the options as the card moves away. showingOptions stays set until
    // backToFrontGroup clears it and turns the arrow back.
    tweener2 = frontGroup.tween({.x = 0}, kSlide, engine::Ease::OutExpo);
}

void MissionCard::showSkipGroup() {
    cancelTweeners();
    skipGroup.isVisible = true;
    if (infoGroup)
        infoGroup->isVisible = false;
    tweener1 = tween({.x = -kWidth}, kSlide, engine::Ease::OutExpo);
    tweener2 = frontGroup.tween({.x = 0}, kSlide, engine::Ease::OutExpo);
}

void MissionCard::backToFrontGroup() {
    cancelTweeners();
    showingOptions = false;
    backGroup.isVisible = false;
    slideFaceAndCard(0, 0, 0);
}

void MissionCard::skipMission() {
    if (closed_)
        return;
    auto& stats = classes_.get<StatsController>();
    // Amounts are changes to the balance, so a cost of 60 is passed as -60.
    if (!stats.checkIfEnoughMoney(-skipCost))
        return;
    // A mission without coins costs 0 to skip and is not charged. If the payment fails, the
    // mission is left as it was.
    if (skipCost > 0 && !stats.addDeltaToMoney(-skipCost))
        return;
    // Set before close, whose call to update draws the finished look only for a finished mission.
    missionArray->isFinished = 1;
    close(true);
}

void MissionCard::close(bool skipped) {
    // Set first, so that another tap cannot collect or pay a second time.
    closed_ = true;
    auto& record = *missionArray;
    record.isActive = 0;
    record.rewardRetrieved = 1;
    for (KitButton* button : {&frontGroup, &skipButton, &infoButton, cancelButton.get(), confirmButton.get()})
        if (button) {
            button->restoreOnTap = false;
            button->deactivate();
        }
    // A skipped mission turns to its finished look but pays nothing. A collected one already has
    // that look and pays its coins, if it has any.
    if (skipped) {
        update();
    } else {
        if (missionInfo.coins > 0)
            classes_.get<StatsController>().addDeltaToMoney(missionInfo.coins);
        classes_.get<SoundManager>().playSound("positive");
    }
    // Saved after all the record's fields are set and before the callback hears that the card is
    // leaving.
    classes_.get<MissionsManager>().updateMissionInDB(record);
    disposeAndLoadNext();
}

void MissionCard::onTapGotoButton() {
    // Only the go-to button leads here, and it is made only when goTo has a value. A value not
    // listed below does nothing.
    const auto& goTo = *missionInfo.goTo;
    if (goTo == "likeFacebook") {
        // A build without the game's page opens nothing; the mission still counts the visit.
        if (const std::string url = settings::kPageUrl; !url.empty())
            classes_.runtime().platform().device.openUrl(url);
        // The timer belongs to the manager and captures no part of the card, so the visit is
        // counted even if the card is gone a second later.
        classes_.get<MissionsManager>().after(1000ms, [&classes = classes_] {
            classes.sendEvent(events::MissionEvent, MissionEventParams{"gotoLikeFb", 1});
        });
    } else if (goTo == "connectFacebook") {
        classes_.get<SoundManager>().playSound("entersocial");
        auto& runtime = classes_.runtime();
        auto& curtain = classes_.get<SceneCurtain>();
        // The callback holds the runtime and the curtain, not the card, because the window around
        // the card is closed below.
        curtain.showCurtain([&runtime, &curtain] {
            if (runtime.scenes().has(kSocialScene))
                runtime.scenes().gotoScene(kSocialScene);
            else
                curtain.hideCurtain();
        });
        // Climbs from the card to the nearest popup window and ends that one only; a card outside
        // a popup closes nothing.
        for (engine::Group* up = parent(); up; up = up->parent())
            if (auto* window = dynamic_cast<PopupWindow*>(up)) {
                window->popupEnded();
                break;
            }
    } else if (goTo == "inviteFriends") {
        classes_.get<FacebookDelegate>().showInviteFriendsPopUp();
    }
}

void MissionCard::disposeAndLoadNext() {
    cancelTweeners();
    showingOptions = false;
    slideFaceAndCard(0, 0, 0);
    // Both this tween and tweener1 move the card's x. The delay of 300 ms lets the return to 0
    // finish first, so the card has left after 600 ms.
    tweener4 = tween({.x = kWidth}, kSlide, {.ease = engine::Ease::OutExpo, .delay = kSlide});
    // Called at once, while the slides still run. It stays last here and in close, so nothing
    // touches the card after its owner has been told.
    if (onLeave_)
        onLeave_(*this);
}

} // namespace game

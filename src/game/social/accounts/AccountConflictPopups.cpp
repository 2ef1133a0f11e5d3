/*
 * Builds the windows that settle which of two pets an account keeps. The first copies the conflict
 * record into its two buttons, and each opens the confirmation by popup name with a
 * ZibuChoiceRecord. The confirmation's yes then restores the older pet or deletes it through
 * CloudDelegate, while the third window only passes its answer to two callbacks. The cloud answers
 * later, perhaps after the confirmation has closed, so its callbacks hold a Handle and test it
 * before touching the window. Buttons are hidden before such work starts, so one window runs one
 * request at a time.
 */
#include "game/social/accounts/AccountConflictPopups.h"

#include "game/cloud/CloudDelegate.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/popups/PopupTable.h"
#include "game/home/topbar/TopBarTexts.h"
#include "game/services/GameHooks.h"
#include "game/social/accounts/AuxScene.h"
#include "game/social/mailbox/SocialPieces.h"

#include <fmt/format.h>

namespace game {
namespace {

// Distance of each button from the middle: one stands at -65 and the other at 65, so they are 130
// apart.
constexpr float kButtonsApart = 65;
// In seconds, so the times given to ageInDays() must be in seconds too.
constexpr std::int64_t kDay = 86400;
const engine::Color kBlue = ColorList::boldBlueText;

} // namespace

// The conflict.

std::int64_t AccountConflictPopup::ageInDays(std::int64_t now, std::int64_t created) {
    // A creation time equal to or later than now gives 0, never a negative age. Otherwise the
    // started day is dropped: 172799 seconds give 1 and 172800 give 2.
    return now > created ? (now - created) / kDay : 0;
}

// Only draws the record and wires the buttons; no pet or account changes until yes is tapped in
// the confirmation.
AccountConflictPopup::AccountConflictPopup(ClassManager& classes, const AccountConflictRecord& record)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue) {
    const auto& texts = classes.get<UserText>();
    // The stage follows from the older pet's level and also picks the avatar below. At most one of
    // the three flags is set, and another stage leaves them all false.
    const Stage stage = social::stageOfLevel(record.oldExpLevel);
    isBaby = stage == Stage::Baby;
    isToddler = stage == Stage::Toddler;
    isKid = stage == Stage::Kid;

    social::addTitle(classes, *this, "AccountConflictTitle");
    auto& pet = add<engine::Group>();
    // The panel, avatar, name and age line are children of this group, so their positions count
    // from here and they move together.
    pet.y = -52;
    social::addPanel(classes, pet, 36, 0);
    social::addAvatar(classes, pet, stage, record.oldEquipArray, -78, 4);
    // The name is drawn twice: bold blue first, then regular white over it, half a unit to the
    // left. Swapping the two would hide the white face under its edge.
    social::addText(classes, pet,
                    {.font = "ZibuBold",
                     .fontSize = 18,
                     .width = 160,
                     .align = TextAlign::Left,
                     .text = record.oldZibuName,
                     .x = 44.5f,
                     .y = -21},
                    kBlue);
    social::addText(classes, pet,
                    {.fontSize = 18,
                     .width = 160,
                     .align = TextAlign::Left,
                     .text = record.oldZibuName,
                     .x = 44,
                     .y = -21},
                    engine::Color::white());
    const auto now = classes.get<ServerManager>().getActualTime();
    const std::int64_t age = ageInDays(now, record.oldCreationDate);
    // With an age of 3 and level 7 the line reads 3, the days word, a dot, the level word, 7.
    // daysKey() gets the age so that the word can depend on the number.
    const std::string line = fmt::format("{} {} · {} {}", age, texts.translate(std::string(daysKey(age))),
                                         texts.translate("level"), record.oldExpLevel);
    ageAndLevel = &social::addText(
        classes, pet, {.fontSize = 16, .width = 160, .align = TextAlign::Left, .text = line, .x = 44, .y = 2},
        kBlue);

    social::addPanel(classes, *this, 64, 30);
    auto& first = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 240, .lineHeight = 18, .text = texts.translate("AccountConflictText1")},
        kBlue);
    social::centreOn(first, 10);
    auto& second = social::addText(
        classes, *this,
        {.fontSize = 15, .width = 240, .lineHeight = 17, .text = texts.translate("AccountConflictText2")},
        ColorList::normalBlueText);
    social::centreOn(second, 44);

    const GameHooks& hooks = classes.get<GameHooks>();
    // Makes the tap handler for one choice. The record is copied because the constructor's
    // reference may be gone by the time of the tap; hooks is held by reference and must outlive
    // the window.
    const auto choose = [&hooks, record](const char* which) {
        return [&hooks, record, which](KitButton&) {
            // selectedZibu carries the choice as a word. The confirmation compares it with
            // "previous" and takes anything else as the actual pet, so the spelling must match
            // there.
            openPopup(hooks, popups::afterChoosingZibu,
                      ZibuChoiceRecord{.selectedZibu = which,
                                       .oldZibuName = record.oldZibuName,
                                       .oldZibuID = record.oldZibuID,
                                       .facebookID = record.facebookID,
                                       .facebookName = record.facebookName});
        };
    };
    // The red button on the left chooses the older pet, the green one on the right the pet now on
    // the device.
    social::addButton(classes, *this, ButtonColor::Red, "AccountConflictButton2", -kButtonsApart,
                      social::buttonsY(kSize))
        .onTap = choose("previous");
    social::addButton(classes, *this, ButtonColor::Green, "AccountConflictButton1", kButtonsApart,
                      social::buttonsY(kSize))
        .onTap = choose("actual");
}

std::unique_ptr<GenericWindow> AccountConflictPopup::newWindow(ClassManager& classes,
                                                               const AccountConflictRecord& record) {
    return std::make_unique<AccountConflictPopup>(classes, record);
}

// The confirmation of the choice.

AfterChoosingZibuPopup::AfterChoosingZibuPopup(ClassManager& classes, ZibuChoiceRecord choice)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      noButton(
          social::addButton(classes, *this, ButtonColor::Red, "no", -kButtonsApart, social::buttonsY(kSize))),
      yesButton(social::addButton(classes, *this, ButtonColor::Green, "yes", kButtonsApart,
                                  social::buttonsY(kSize))),
      loading(social::addLoading(classes, *this, social::buttonsY(kSize))), classes_(classes),
      choice_(std::move(choice)) {
    const auto& texts = classes.get<UserText>();
    // A pet without a name gives an empty string, so the explanation can still be built.
    const std::string current = classes.get<GlobalData>().userData.zibuName.value_or("");
    const bool previous = choice_.selectedZibu == "previous";
    // The names change places with the choice: the pet that is given up comes first and the one
    // that stays second, in both texts.
    const std::string explanation =
        previous ? texts.translate("AfterChoosingZibuPopupTextPrevious", {current, choice_.oldZibuName})
                 : texts.translate("AfterChoosingZibuPopupTextActual", {choice_.oldZibuName, current});
    social::addTitle(classes, *this, "AfterChoosingZibuPopupTitle");
    auto& panel = social::addPanel(classes, *this, 110, -22);
    // The buttons and the loading label were added in the initialiser list, before this panel.
    // Index 1 puts it beneath them; left at the end it would cover them.
    insert(panel, 1);
    auto& text = social::addText(
        classes, *this, {.fontSize = 16, .width = 230, .lineHeight = 18, .text = explanation}, kBlue);
    social::centreOn(text, -22);
    auto& warning = social::addText(classes, *this,
                                    {.fontSize = 14,
                                     .width = 250,
                                     .lineHeight = 16,
                                     .text = texts.translate("AfterChoosingZibuPopupUndone")},
                                    engine::Color::white());
    social::centreOn(warning, 68);

    // Ends this window alone: closeOthersOnEnd is not set here, so the player can go back and
    // choose differently.
    noButton.onTap = [this](KitButton&) { popupEnded(); };
    // Both buttons go before the work starts, so a second tap cannot start a second restore or
    // deletion. showButtons() brings them back after a failure.
    yesButton.onTap = [this, previous](KitButton&) {
        noButton.hideButton();
        yesButton.hideButton();
        loading.startWaiting();
        if (previous)
            takePreviousPet();
        else
            keepActualPet();
    };
}

std::unique_ptr<GenericWindow> AfterChoosingZibuPopup::newWindow(ClassManager& classes,
                                                                 const ZibuChoiceRecord& choice) {
    return std::make_unique<AfterChoosingZibuPopup>(classes, choice);
}

// Asks the cloud for the older pet. A restore ends in a reload through AuxScene, a missing backup
// in an alert, and a failure or cancel puts the buttons back for another try.
void AfterChoosingZibuPopup::takePreviousPet() {
    // After a continue on another device's pet every popup has gone while the restore runs on: its end then
    // does only what needs no window.
    engine::Handle<AfterChoosingZibuPopup> self = *this;
    // A local reference for the callbacks: reading classes_ there would go through a window that
    // may no longer exist.
    auto& classes = classes_;
    classes.get<CloudDelegate>().retrieveZibuFromCloud(
        [self, &classes](CloudDelegate::Restored restored) {
            if (restored == CloudDelegate::Restored::NotFound) {
                // Nothing was restored: the account stays unlinked and the pet on the device stays.
                auto& facebook = classes.get<FacebookDelegate>();
                facebook.hasAccountConflict = false;
                facebook.isLoggedInFacebook = false;
                facebook.tempFacebookID.reset();
                // The windows stay until the alert calls back, and the handle is tested again
                // then, since they may have gone in between.
                openPopup(classes.get<GameHooks>(), popups::backupNotFound, AlertParams{[self] {
                              if (self)
                                  self->closeEverything();
                          }});
                return;
            }
            if (self)
                self->closeEverything();
            // Outside the handle test on purpose: the restored pet must be loaded even when no
            // window is left to close.
            classes.runtime().scenes().gotoScene(AuxScene::kName, AuxSceneParams{.reloadGame = true});
        },
        [self, &classes](bool cancelled) {
            if (self)
                self->showButtons();
            // A cancel only brings the buttons back; the error alert is kept for real failures.
            if (!cancelled)
                openPopup(classes.get<GameHooks>(), popups::genericError);
        });
}

// Keeps the pet on the device by having the cloud delete the older one. The record names both
// pets, the account and this device.
void AfterChoosingZibuPopup::keepActualPet() {
    auto& cloud = classes_.get<CloudDelegate>();
    auto& facebook = classes_.get<FacebookDelegate>();
    const App& app = classes_.app();
    const KeepActualZibuRecord record{.oldZibuID = choice_.oldZibuID,
                                      .newZibuID =
                                          classes_.get<GlobalData>().userData.zibuUserID.value_or(""),
                                      .facebookID = choice_.facebookID,
                                      .facebookName = choice_.facebookName,
                                      .newDeviceID = app.deviceID,
                                      .newDeviceName = app.deviceName};
    // Both are set before the request, so they already hold when its success callback runs init().
    cloud.isDeviceConflictChecked = true;
    facebook.saveFacebookUser = true;
    engine::Handle<AfterChoosingZibuPopup> self = *this;
    auto& classes = classes_;
    // A failure leaves both pets as they were: the player may try again or say no.
    cloud.deleteOldZibu(
        record,
        [self, &classes] {
            // Runs with or without the window. Nothing here waits for its result, so the windows
            // close straight after.
            classes.get<FacebookDelegate>().init();
            if (self)
                self->closeEverything();
        },
        [self, &classes] {
            if (self)
                self->showButtons();
            openPopup(classes.get<GameHooks>(), popups::genericError);
        });
}

// Undoes what the yes handler did before its request, for the failed and cancelled cases.
void AfterChoosingZibuPopup::showButtons() {
    noButton.showButton();
    yesButton.showButton();
    loading.stopWaiting();
}

void AfterChoosingZibuPopup::closeEverything() {
    // Set before popupEnded(), so the flag is in place when the window ends and the other popups
    // go too.
    closeOthersOnEnd = true;
    popupEnded();
}

// A pet still held by another device.

DidNotTransferPopup::DidNotTransferPopup(ClassManager& classes, DidNotTransferParams answers)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      continueButton(social::addButton(classes, *this, ButtonColor::Red, "DidNotTransferButtonContinue",
                                       -kButtonsApart, social::buttonsY(kSize))),
      cancelButton(social::addButton(classes, *this, ButtonColor::Green, "DidNotTransferButtonCancel",
                                     kButtonsApart, social::buttonsY(kSize))),
      loading(social::addLoading(classes, *this, social::buttonsY(kSize))), answers_(std::move(answers)) {
    const auto& texts = classes.get<UserText>();
    social::addTitle(classes, *this, "DidNotTransferTitle");
    auto& panel = social::addPanel(classes, *this, 160, -4);
    // Beneath the buttons and the loading label, which the initialiser list added first.
    insert(panel, 1);
    auto& first = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 236, .lineHeight = 18, .text = texts.translate("DidNotTransferText1")},
        kBlue);
    social::centreOn(first, -62);
    auto& second = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 236, .lineHeight = 18, .text = texts.translate("DidNotTransferText2")},
        kBlue);
    social::centreOn(second, -4);
    auto& third = social::addText(
        classes, *this,
        {.fontSize = 14, .width = 236, .lineHeight = 16, .text = texts.translate("DidNotTransferText3")},
        ColorList::normalBlueText);
    social::centreOn(third, 52);

    // The answer is given first and the window closes later. Either callback may be empty, hence
    // the test before the call.
    continueButton.onTap = [this](KitButton&) {
        answered();
        if (answers_.continueRestore)
            answers_.continueRestore();
        // Every popup goes; the restore goes on without a window.
        closeOthersOnEnd = true;
        // Keeps the loading label in view for two seconds before the windows go.
        after(kCloseAfterContinue, [this] { popupEnded(); });
    };
    // Closes at once and alone: without closeOthersOnEnd the popups below stay.
    cancelButton.onTap = [this](KitButton&) {
        answered();
        if (answers_.cancel)
            answers_.cancel();
        popupEnded();
    };
}

std::unique_ptr<GenericWindow> DidNotTransferPopup::newWindow(ClassManager& classes,
                                                              const DidNotTransferParams& answers) {
    return std::make_unique<DidNotTransferPopup>(classes, answers);
}

// Hides both buttons so that only one answer can be given. Nothing in this window shows them
// again, as both answers end in closing it.
void DidNotTransferPopup::answered() {
    continueButton.hideButton();
    cancelButton.hideButton();
    loading.startWaiting();
}

} // namespace game

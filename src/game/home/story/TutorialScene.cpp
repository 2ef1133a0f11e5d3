/*
 * Runs the story as a chain of callbacks. create prepares the first letter and didShow starts it;
 * custom steps at set pages then add buttons or timers that lead to the next stage. The naming
 * goes from the keyboard through the confirmation window and back to the scene, which opens the
 * second letter, and the broken egg brings the third. letter_ holds the letter in play, so timers
 * look it up when they fire and find nothing if it has gone. Cloud recovery branches off the first
 * letter and ends either at home or back at the choice.
 */
#include "game/home/story/TutorialScene.h"

#include "engine/display/Shapes.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/keyboard/KeyboardClass.h"
#include "game/gui/kit/KitButtons.h"
#include "game/gui/letter/LetterClass.h"
#include "game/gui/popups/PopupTable.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerEggView.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPlayScene = "scripts.scenes.PlayScene";
constexpr const char* kSoundGroup = "tutorial";

// The story's pages and the pages that stop for a choice.
constexpr int kFirstLetterPages = 10;
constexpr int kAdoptPage = 7;
constexpr int kNamingPage = 10;
// The second letter has these ten texts plus the name as its first page, eleven pages in all, so
// kHatchingPage is its last.
constexpr int kSecondLetterTexts = 10;
constexpr int kHatchingPage = 11;
constexpr int kThirdLetterPages = 6;

// Buttons sit this far below the letter's centre, and pop in a moment after their page shows.
constexpr float kButtonBelowLetter = 70;
constexpr float kLoadingBelowLetter = 160;
constexpr auto kButtonPopDelay = 100ms;

constexpr engine::Size kCover{384, 568};

} // namespace

TutorialScene::TutorialScene(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes) {}

void TutorialScene::create(engine::Group& view, const std::any& /*params*/) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();
    classes_.get<GlobalData>().gameRotation = 0;

    auto& background =
        view.add<engine::Image>(kit.sheets().frame("tutorialatlas", "light"), kCover.width, kCover.height);
    background.setPosition(screen.middleX, screen.middleY);

    // Layers are added from back to front: background, pet, black cover, letter. The cover
    // therefore hides the pet but not the letter.
    petLayer_ = view.add<engine::Group>();
    auto& pet = classes_.get<PlayerController>().createView();
    petLayer_->insert(pet);

    auto& cover = view.add<engine::Rectangle>(kCover.width, kCover.height);
    cover.setAnchor(0, 0);
    cover.setFillColor(0, 0, 0);
    blackCover_ = cover;

    letterLayer_ = view.add<engine::Group>();
    // Needs letterLayer_ in place. The letter is only built here; it starts typing from didShow.
    introLetter1();

    classes_.get<SoundManager>().prepareScene(kSoundGroup);
}

// The egg view may be absent, in which case there is nothing to place or animate.
void TutorialScene::willShow() {
    const auto& screen = classes_.get<CustomFramework>();
    if (auto* egg = classes_.get<PlayerController>().eggView()) {
        egg->setPosition(screen.middleX, screen.middleY + 84);
        egg->startAnimations();
    }
}

// The cover waits 2 seconds and fades for 5, so the scene is clear after 7 seconds and the letter
// starts one second later.
void TutorialScene::didShow() {
    blackCover_->tween({.alpha = 0}, 5000ms, {.delay = 2000ms});
    whileShown().after(8000ms, [this] {
        if (auto* shown = letter_.get())
            shown->start();
    });
    classes_.get<SceneCurtain>().hideCurtain();
}

// The sounds prepared in create are stopped here and released only in destroy.
void TutorialScene::willHide() {
    classes_.get<PlayerController>().cleanView();
    classes_.get<SoundManager>().stopScene(kSoundGroup);
}

void TutorialScene::destroy() {
    classes_.get<SoundManager>().disposeScene(kSoundGroup);
}

// Builds a letter and makes it the current one, without starting it. Pages come from numbered text
// keys: "intro_1_" with 10 pages reads intro_1_1 to intro_1_10. A firstPage is used as it stands,
// untranslated, and shifts the others by one, so page 11 of the second letter shows intro_2_10.
LetterClass& TutorialScene::newLetter(const std::string& prefix, int pages,
                                      std::optional<std::string> firstPage) {
    const auto& texts = classes_.get<UserText>();
    std::vector<std::string> wording;
    if (firstPage)
        wording.push_back(*firstPage);
    for (int page = 1; page <= pages; ++page)
        wording.push_back(texts.translate(fmt::format("{}{}", prefix, page)));

    auto& letter = classes_.get<LetterClass::Factory>().newLetter(*letterLayer_, std::move(wording));
    const auto& screen = classes_.get<CustomFramework>();
    letter.setPosition(screen.middleX, screen.middleY);
    letter_ = letter;
    return letter;
}

void TutorialScene::introLetter1() {
    auto& letter = newLetter("intro_1_", kFirstLetterPages);
    letter.insertCustomStep(kAdoptPage, [this] { adoptOrRecoverChoice(); });
}

// Runs when the first letter reaches page 7. The button, the offer and the loading label are all
// children of the letter, so they are placed relative to it and go with it.
void TutorialScene::adoptOrRecoverChoice() {
    auto& letter = *letter_;
    auto& kit = classes_.get<GUIKit>();
    const auto& texts = classes_.get<UserText>();
    const auto& screen = classes_.get<CustomFramework>();

    auto& adopt = kit.buttons().newSmallButton(letter, ButtonColor::Green, texts.translate("adopt"));
    adopt.y = kButtonBelowLetter;
    adopt.sound = "positive";
    adopt.onTap = [this](KitButton&) { this->adopt(); };
    adoptButton_ = adopt;
    popAdoptButtonIn();

    // The offer to bring back a pet sits near the bottom of the screen, whatever the letter's place.
    auto& offer = letter.add<engine::Group>();
    // Turns a screen position into one relative to the letter. With a top of 568 and the letter at
    // 284 this gives 244, which is 528 on the screen.
    offer.y = screen.top - 40 - letter.y;
    auto& connect =
        offer.add<engine::Image>(kit.sheets().picture("assets/graphics/social/button_connect.png"), 128, 38);
    connect.onTap([this](const engine::Tap&) {
        cloudRecovery();
        return true;
    });
    auto& recover = kit.newTwoLayerLabel(
        offer, {.text = texts.translate("recover"), .fontSize = 14, .color = ColorList::normalBlueText});
    recover.setPosition(14, -5);
    // The question sits on a small paper plate of its own, so that it reads against the night grass.
    auto& question = kit.newBitmapText(
        offer, {.font = "ZibuRegular", .fontSize = 13, .text = texts.translate("alreadyhavezibu"), .y = -51});
    auto& answer = kit.newBitmapText(
        offer, {.font = "ZibuRegular", .fontSize = 13, .text = texts.translate("recoverzibu"), .y = -35});
    for (auto* line : {&question, &answer})
        line->setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    // The wider of the two lines sets the width, with 14 to spare on each side: lines of 150 and
    // 120 give a plate of 178. Its y of -43 lies midway between the lines at -51 and -35.
    const float plateWidth = std::max(question.width(), answer.width()) + 28;
    auto& plate = offer.add<engine::Rectangle>(plateWidth, 40, 12);
    plate.y = -43;
    plate.setFillColor(1, 0.97f, 0.88f, 0.94f);
    plate.stroke = engine::Color{0.78f, 0.62f, 0.42f, 1};
    plate.strokeWidth = 1.5f;
    // The plate can only be made once the lines have been measured, so it is added after them and
    // has to be sent behind.
    offer.toBack(plate);
    offer.alpha = 0;
    offer.tween({.alpha = 1}, 500ms, {.delay = 500ms});
    recoveryOffer_ = offer;

    auto& loading = classes_.get<GUIBuilder>().newLoadingLabel(letter);
    loading.y = kLoadingBelowLetter;
    // Stays hidden until cloudRecovery starts waiting.
    loading.isVisible = false;
    loading_ = loading;
}

// Hides the button first so that the animation starts from nothing. The alerts of a failed
// recovery use it too, to offer adoption again.
void TutorialScene::popAdoptButtonIn() {
    if (auto* adopt = adoptButton_.get()) {
        adopt->hideButton();
        adopt->showButtonWithAnim(kButtonPopDelay);
    }
}

void TutorialScene::adopt() {
    auto& letter = *letter_;
    if (auto* offer = recoveryOffer_.get())
        offer->isVisible = false;
    // The naming step is registered before the letter moves on, so it is in place when page 10
    // comes.
    letter.insertCustomStep(kNamingPage, [this] { petNaming(); });
    // Set before tap(), so that the tap already finds the page's text finished.
    letter.hasFinishedText = true;
    letter.tap();
    if (auto* adopt = adoptButton_.get())
        adopt->hideButton();
}

void TutorialScene::petNaming() {
    auto& letter = *letter_;
    auto& yes = classes_.get<GUIKit>().buttons().newSmallButton(letter, ButtonColor::Green,
                                                                classes_.get<UserText>().translate("yes"));
    yes.y = kButtonBelowLetter;
    yes.restoreOnTap = false;
    yes.hideButton();
    yes.showButtonWithAnim(kButtonPopDelay);
    yes.onTap = [this](KitButton&) {
        const auto& screen = classes_.get<CustomFramework>();
        // The keyboard goes into the scene's view and not into the letter, which closes right
        // after. Its handle is kept so that showKeyboardAgain can bring back this same keyboard.
        auto& keyboard = classes_.get<KeyboardClass::Factory>().newKeyboard(view());
        keyboard.setPosition(screen.middleX, screen.middleY);
        keyboard_ = keyboard;
        if (auto* shown = letter_.get())
            shown->close();
        // The closing letter is let go at once, so later steps cannot take it for the current one.
        letter_.reset();
    };
}

// Nothing is saved yet: the name is stored only after the player confirms it, in
// onZibuNameConfirmation.
void TutorialScene::keyboardFinished(const std::string& name) {
    openPopup(classes_, popups::askNameConfirmation, AskNameParams{name});
}

void TutorialScene::showKeyboardAgain() {
    if (auto* keyboard = keyboard_.get())
        keyboard->showKeyboard();
}

// The letter takes the name from the argument, so the story goes on even if the write fails. The
// copy in memory changes only after the database has accepted the name, which keeps the two alike.
void TutorialScene::onZibuNameConfirmation(const std::string& name) {
    introLetter2(name);
    auto& data = classes_.get<GlobalData>();
    if (classes_.get<DatabaseManager>().updateValues(
            {.table = "user", .columns = {"zibuName"}, .values = {name}}))
        data.userData.zibuName = name;
}

void TutorialScene::introLetter2(const std::string& name) {
    auto& letter = newLetter("intro_2_", kSecondLetterTexts, name);
    letter.insertCustomStep(kHatchingPage, [this] { eggHatching(); });
    letter.start();
}

// The last page stays for 3 seconds, then the letter closes, and the egg trembles 2 seconds later,
// 5 seconds after the page came. Both timers belong to the shown scene.
void TutorialScene::eggHatching() {
    auto& letter = *letter_;
    letter.hasFinishedText = true;
    whileShown().after(3000ms, [this] {
        if (auto* shown = letter_.get())
            shown->close();
        letter_.reset();
        whileShown().after(2000ms, [this] {
            if (auto* egg = classes_.get<PlayerController>().eggView())
                egg->tremble();
        });
    });
}

// The third letter is built at once but starts after 3 seconds, leaving time to see the hatched
// pet. The hatching is stored right away and not at the letter's end, so leaving during the letter
// does not bring the whole story back.
void TutorialScene::afterEggBroken() {
    auto& letter = newLetter("intro_3_", kThirdLetterPages);
    letter.insertCustomStep(kThirdLetterPages, [this] { introLetter3(); });
    whileShown().after(3000ms, [this] {
        if (auto* shown = letter_.get())
            shown->start();
    });
    storeHatching();
}

// The flag in memory follows the database: it is set only when the write succeeds.
void TutorialScene::storeHatching() {
    if (classes_.get<DatabaseManager>().updateValues(
            {.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {std::string("1")}}))
        classes_.get<GlobalData>().tutorial.zibu_baby_saw = true;
}

// Runs on the third letter's last page and adds the button that ends the story. The tap disposes
// of the letter and then leaves for home.
void TutorialScene::introLetter3() {
    auto& letter = *letter_;
    auto& yes = classes_.get<GUIKit>().buttons().newSmallButton(letter, ButtonColor::Green,
                                                                classes_.get<UserText>().translate("yes"));
    yes.y = kButtonBelowLetter;
    yes.sound = "verypositive";
    yes.restoreOnTap = false;
    yes.hideButton();
    yes.showButtonWithAnim(kButtonPopDelay);
    yes.onTap = [this](KitButton&) {
        if (auto* shown = letter_.get())
            shown->dispose();
        letter_.reset();
        goHome();
    };
}

// The callback captures the scene manager and not this scene, so it does not depend on the scene
// when the curtain calls it.
void TutorialScene::goHome() {
    auto& scenes = runtime().scenes();
    classes_.get<SceneCurtain>().showCurtain([&scenes] { scenes.gotoScene(kPlayScene); });
}

// The choice gives way to the waiting label before the server is looked for, so every failure
// starts from the same state and recoveryFailed can undo it. Without a server module or its cloud
// delegate, the attempt fails at once with the general error.
void TutorialScene::cloudRecovery() {
    auto* server = classes_.find<ServerManager>();
    auto* cloud = server ? server->CloudDelegate : nullptr;
    if (adoptButton_)
        adoptButton_->hideButton();
    if (recoveryOffer_)
        recoveryOffer_->isVisible = false;
    if (loading_) {
        loading_->isVisible = true;
        loading_->startWaiting();
    }
    if (!cloud) {
        recoveryFailed(false);
        return;
    }
    cloud->retrieveZibuFromCloud(
        [this](CloudDelegate::Restored restored) {
            if (loading_) {
                loading_->stopWaiting();
                loading_->isVisible = false;
            }
            if (restored == CloudDelegate::Restored::Written) {
                classes_.get<GameHooks>().logEvent("ZibuRetrievedFromFacebook", {});
                goHome();
                return;
            }
            // Any result other than Written counts as no backup found. This alert's callback
            // brings back only the adopt button; the recovery offer stays hidden.
            openPopup(classes_, popups::backupNotFound, AlertParams{[this] { popAdoptButtonIn(); }});
        },
        [this](bool cancelled) { recoveryFailed(cancelled); });
}

// Puts the choice back and ends the waiting. A cancelled attempt is silent and stops there; any
// other failure also opens an alert, whose callback pops the adopt button in again and shows the
// offer.
void TutorialScene::recoveryFailed(bool silent) {
    if (adoptButton_)
        adoptButton_->showButton();
    if (recoveryOffer_)
        recoveryOffer_->isVisible = true;
    if (loading_) {
        loading_->stopWaiting();
        loading_->isVisible = false;
    }
    if (!silent)
        openPopup(classes_, popups::genericError, AlertParams{[this] {
                      popAdoptButtonIn();
                      if (recoveryOffer_)
                          recoveryOffer_->isVisible = true;
                  }});
}

} // namespace game

/*
 * Takes a square picture of the home, shows it as a print and saves, posts or discards it as the
 * player chooses. willShow() takes the shot while the overlay's own parts are still out of sight,
 * and didShow() covers the change with a white flash and brings the print and the buttons in.
 * Saving and cancelling share the answered_ flag, so one showing gets one answer, and both leave
 * through fadeOutAndHide(), which closes the overlay when the backdrop has faded.
 */
#include "game/home/camera/CameraOverlay.h"

#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/data/Log.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/home/camera/PetPhoto.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSheet = "globalatlas";
constexpr engine::Size kCover{384, 568};
constexpr float kBackdropOpacity = 0.7f;

// The print drops from above the screen to just over the centre; the buttons rise from below it.
constexpr float kPrintAboveScreen = -0.6f;
// Offsets from the middle of the screen, with y growing downwards; kButtonsBelowScreen is added to
// screen.top instead, which is the lower edge.
constexpr float kPrintAboveCentre = 20;
constexpr float kButtonsBelowCentre = 148;
constexpr float kButtonsBelowScreen = 30;
constexpr float kShadowBelowPrint = 8;
constexpr float kPrintEdge = 6;
constexpr float kSaveRight = 56;
constexpr float kCancelLeft = 62;
constexpr float kCheckboxBelowButtons = 40;

constexpr auto kFlash = 400ms;
constexpr auto kEntranceDelay = 300ms;
constexpr auto kEntrance = 500ms;
// The backdrop's fade ends at 100 + 500 = 600 ms and closes the overlay. The print and the buttons
// take at most 500 ms, so they are out before that; a longer flight would be cut off.
constexpr auto kExitDelay = 100ms;
constexpr auto kExit = 500ms;
constexpr auto kCancelFlight = 400ms;

void mission(ClassManager& classes, const char* action) {
    classes.get<GameHooks>().sendEvent(events::MissionEvent,
                                       MissionEventParams{.action = action, .amount = 1});
}

} // namespace

CameraOverlay::CameraOverlay(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes) {}

void CameraOverlay::create(engine::Group& view, const std::any& /*params*/) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();
    const auto& texts = classes_.get<UserText>();

    auto& backdrop = view.add<engine::Rectangle>(kCover.width, kCover.height);
    backdrop.setAnchor(0, 0);
    backdrop.setFillColor(0, 0, 0, kBackdropOpacity);
    backdrop_ = backdrop;
    auto& flash = view.add<engine::Rectangle>(kCover.width, kCover.height);
    flash.setAnchor(0, 0);
    flash.alpha = 0;
    whiteBackground_ = flash;

    pictureGroup_ = view.add<engine::Group>();

    auto& buttons = view.add<engine::Group>();
    buttons.setPosition(screen.middleX, screen.top + kButtonsBelowScreen);
    buttonsGroup_ = buttons;
    auto& save =
        kit.buttons().newSmallButton(buttons, ButtonColor::Green, texts.translate("CameraSaveButton"));
    save.x = kSaveRight;
    save.sound = "positive";
    save.onTap = [this](KitButton&) { savePicture(); };
    saveButton_ = save;
    auto& cancel =
        kit.buttons().newSmallButton(buttons, ButtonColor::Red, texts.translate("CameraCancelButton"));
    cancel.x = -kCancelLeft;
    cancel.onTap = [this](KitButton&) { cancelPicture(); };
    cancelButton_ = cancel;

    auto& checkbox = buttons.add<engine::Group>();
    checkbox.y = kCheckboxBelowButtons;
    auto& label = kit.newBitmapText(
        checkbox, {.font = "ZibuRegular", .fontSize = 16, .text = texts.translate("TogglePublishPicture")});
    label.x = 16;
    auto& box = checkbox.add<engine::Image>(kit.sheets().frame(kSheet, "checkbox"), 28, 28);
    // The label is centred on its x, so half its width leads to its left edge, and 20 more to the
    // centre of the box. A label 120 wide puts the box at 16 - 60 - 20 = -64 and the check at -62.
    box.x = label.x - label.width() / 2 - 20;
    auto& check = checkbox.add<engine::Image>(kit.sheets().frame(kSheet, "check"), 25, 20);
    check.setPosition(box.x + 2, -2);
    check_ = check;
    // The box listens only once the print is in, so that a tap during the flash does nothing.
    checkbox.onTap([this](const engine::Tap&) {
        if (!checkboxListening_)
            return false;
        togglePublishing();
        return true;
    });
    checkbox_ = checkbox;
}

// Resets the choices of the last showing and takes the picture. The backdrop is made invisible and
// the print placed above the screen before the shot, so that neither covers the home.
void CameraOverlay::willShow() {
    const auto& screen = classes_.get<CustomFramework>();
    auto& kit = classes_.get<GUIKit>();
    publishing_ = true;
    checkboxListening_ = false;
    answered_ = false;
    backdrop_->alpha = 0;

    auto& print = *pictureGroup_;
    auto& shadow = print.add<engine::Image>(kit.sheets().frame(kSheet, "picture_shadow"), 285, 285);
    shadow.y = kShadowBelowPrint;
    // A white edge round the picture makes it a print.
    print.add<engine::Rectangle>(kPhotoSide + 2 * kPrintEdge, kPhotoSide + 2 * kPrintEdge, 3);
    // With middleY at 284 the print's centre starts at -170.4, high enough for the whole print and
    // its shadow to be out of view.
    print.setPosition(screen.middleX, kPrintAboveScreen * screen.middleY);

    takePicture();

    // Without a Facebook account there is nothing to choose, so the checkbox is hidden and
    // publishing is off, which makes storePicture() stop after saving.
    if (!classes_.get<GlobalData>().userData.facebookID) {
        publishing_ = false;
        checkbox_->isVisible = false;
    }
    check_->isVisible = publishing_;
}

void CameraOverlay::takePicture() {
    const auto& screen = classes_.get<CustomFramework>();
    auto* home = classes_.currentScene();
    if (home)
        home->hideCamera();
    // The area is given by its top left corner, so half a side is taken off the middle to centre
    // the square.
    const float half = kPhotoSide / 2;
    photo_ = captureArea(runtime(), screen,
                         {screen.middleX - half, screen.middleY - half, kPhotoSide, kPhotoSide});
    // The buttons come back before the result is looked at, so a shot that failed does not leave
    // the home without them.
    if (home)
        home->showCamera();
    if (!photo_)
        return;
    // The pixels stay in photo_ for saving, while this texture is for showing only. The scene owns
    // it and releases it in destroy().
    shownPhoto_ = runtime().platform().renderer.textures().upload(*photo_);
    pictureGroup_->add<engine::Image>(shownPhoto_, kPhotoSide, kPhotoSide);
}

void CameraOverlay::destroy() {
    runtime().platform().renderer.textures().release(shownPhoto_);
    shownPhoto_ = {};
}

// The flash lies over the backdrop, so the backdrop can jump to full strength unseen. InQuint
// holds the white for long: after 200 of 400 ms its progress is 0.5^5, about 0.03, so alpha is
// still near 0.97. The print and the buttons set off at 300 ms and arrive at 800.
void CameraOverlay::didShow() {
    const auto& screen = classes_.get<CustomFramework>();
    whiteBackground_->alpha = 1;
    whiteBackground_->tween({.alpha = 0}, kFlash, engine::Ease::InQuint);
    backdrop_->alpha = 1;

    const engine::TweenOptions entrance{.ease = engine::Ease::InOutExpo, .delay = kEntranceDelay};
    pictureGroup_->tween({.y = screen.middleY - kPrintAboveCentre}, kEntrance, entrance);
    buttonsGroup_->tween({.y = screen.middleY + kButtonsBelowCentre}, kEntrance, entrance);
    checkboxListening_ = true;

    classes_.get<SoundManager>().playSound("camshot", "zibu");
    mission(classes_, "takePhoto");
}

void CameraOverlay::togglePublishing() {
    publishing_ = !publishing_;
    check_->isVisible = publishing_;
}

// The buttons remain on screen while they slide away, and the flag makes a second tap, or a tap on
// the other button, do nothing.
void CameraOverlay::savePicture() {
    if (answered_)
        return;
    answered_ = true;
    const auto& screen = classes_.get<CustomFramework>();
    classes_.get<GameHooks>().logEvent("Snapshot", {{"State", "saved"}});
    storePicture();
    fadeOutAndHide();
    pictureGroup_->tween({.y = screen.top + 128}, kExit, engine::Ease::InBack);
    buttonsGroup_->tween({.y = screen.top + kButtonsBelowScreen}, kExit, engine::Ease::OutExpo);
}

// A failed save is only reported, and posting is still tried because it writes a file of its own.
// Without a picture there is nothing to do either way.
void CameraOverlay::storePicture() {
    if (!photo_) {
        orConsole({})("The photo was not taken: the screen drew nothing");
        return;
    }
    const auto& files = runtime().platform().files;
    if (!savePhotoToPictures(files, *photo_, classes_.get<GameClock>().getActualTime()))
        orConsole({})(fmt::format("The photo could not be saved in {}", files.pictures().string()));
    if (!publishing_)
        return;
    mission(classes_, "sharePhoto");
    // An error here is not looked at, because a missing folder makes saveJpg() fail just below,
    // and that is reported.
    std::error_code error;
    std::filesystem::create_directories(files.temporary(), error);
    if (!photo_->saveJpg(files.temporary() / kPostFile)) {
        orConsole({})("The photo to post could not be written");
        return;
    }
    // postPhoto() is handed nothing, so the file has to be complete before the call. Without a
    // delegate nothing is posted.
    if (auto* facebook = classes_.get<ServerManager>().FacebookDelegate)
        facebook->postPhoto();
}

// The print flies off to the left with a tilt instead of dropping: with middleX at 192 its centre
// ends at -242.
void CameraOverlay::cancelPicture() {
    if (answered_)
        return;
    answered_ = true;
    const auto& screen = classes_.get<CustomFramework>();
    classes_.get<GameHooks>().logEvent("Snapshot", {{"State", "cancelled"}});
    fadeOutAndHide();
    pictureGroup_->tween({.x = -screen.middleX - 50, .rotation = -45}, kCancelFlight, engine::Ease::InBack);
    buttonsGroup_->tween({.y = screen.top + kButtonsBelowScreen}, kCancelFlight, engine::Ease::OutExpo);
}

// The checkbox goes deaf at once, so the choice cannot change while the overlay leaves. Hiding it
// only after the fade also tells the home that the way is free for a growth that waited.
void CameraOverlay::fadeOutAndHide() {
    checkboxListening_ = false;
    backdrop_->tween({.alpha = 0}, kExit, {.ease = engine::Ease::InExpo, .delay = kExitDelay}).then([this] {
        runtime().scenes().hideOverlay();
    });
}

} // namespace game

/*
 * Takes the pet off this device by one of two routes that meet in `leaveForFarewell`. In the
 * chosen route the player confirms in one window, which opens a second whose constructor starts
 * the backup at once; only a successful backup leads on to the farewell. In the forced route a
 * single button leads there directly, with no backup. The wipe itself happens later, in the
 * auxiliary scene, so up to that point a failed backup costs the player nothing.
 */
#include "game/social/accounts/LeavingDevicePopups.h"

#include "engine/display/Filter.h"
#include "game/cloud/CloudDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/social/accounts/AccountRecords.h"
#include "game/social/accounts/AuxScene.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

// Distance of each button from the window's middle, not from each other: at -65 and 65 their
// centres lie 130 apart.
constexpr float kButtonsApart = 65;
const engine::Color kBlue = ColorList::boldBlueText;

/// Recolours the blue panel to sit in the orange window.
constexpr std::array<float, 9> kOrangePanel{-0.3f, 1.72f, -0.4f, 0.3f, 0.4f, 0.29f, 0.83f, 0.89f, -0.72f};

} // namespace

// The work waits in the curtain's callback, so the popups vanish and the scene changes out of
// sight. `forced` travels on as `isForced` and only picks the farewell's wording; the local
// progress is wiped either way.
void leaveForFarewell(ClassManager& classes, PopupWindow& window, bool forced) {
    engine::Handle<PopupWindow> self = window;
    classes.get<SceneCurtain>().showCurtain([self, &classes, forced] {
        // The window may have gone while the curtain was closing, hence the handle.
        // `closeOthersOnEnd` has to be set before `popupEnded` for the remaining popups to go too.
        if (PopupWindow* closing = self.get()) {
            closing->closeOthersOnEnd = true;
            closing->popupEnded();
        }
        // Outside the check on purpose: even when the window is already gone, the scene must
        // change, or the player would be left behind a closed curtain.
        classes.runtime().scenes().gotoScene(AuxScene::kName,
                                             AuxSceneParams{.deleteDatabase = true, .isForced = forced});
    });
}

// The transfer.

LogoutForTransferPopup::LogoutForTransferPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      disconnectButton(social::addButton(classes, *this, ButtonColor::Red, "logoutPopupDisconnectButton",
                                         -kButtonsApart, social::buttonsY(kSize))),
      cancelButton(social::addButton(classes, *this, ButtonColor::Green, "logoutPopupCancelButton",
                                     kButtonsApart, social::buttonsY(kSize))) {
    const auto& texts = classes.get<UserText>();
    social::addTitle(classes, *this, "logoutPopupTitle");
    auto& panel = social::addPanel(classes, *this, 126, -4);
    // The initializer list made the buttons before this panel, so the panel would cover them. It
    // is moved down near the bottom of the drawing order, and the buttons are lifted to the front
    // further on.
    insert(panel, 1);
    auto& first = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 200, .lineHeight = 18, .text = texts.translate("logoutPopupInfoText1")},
        ColorList::normalBlueText);
    // The panel is 126 high around -4, so it reaches from -67 to 59. The three texts are centred
    // at -50, 0 and 44 to share that space, and longer translations eat into the gaps between
    // them.
    social::centreOn(first, -50);
    auto& second = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 238, .lineHeight = 18, .text = texts.translate("logoutPopupInfoText2")},
        kBlue);
    social::centreOn(second, 0);
    auto& third = social::addText(
        classes, *this,
        {.fontSize = 12, .width = 238, .lineHeight = 14, .text = texts.translate("logoutPopupInfoText3")},
        kBlue);
    social::centreOn(third, 44);
    disconnectButton.label.setFontSize(16);
    toFront(disconnectButton);
    toFront(cancelButton);

    disconnectButton.onTap = [&classes](KitButton&) {
        const GameHooks& hooks = classes.get<GameHooks>();
        // Logging out begins with an upload, so without a connection the player gets the notice
        // instead and this window stays open for another try. The event is logged only for
        // attempts that go ahead.
        if (!classes.get<ServerManager>().getConnectionStatus()) {
            openPopup(hooks, popups::noInternet);
            return;
        }
        hooks.logEvent("FacebookLogOutForTransfer", {});
        // This window stays open underneath. It goes together with the logout window, whether the
        // backup succeeds or fails, because both endings close the other popups as well.
        openPopup(hooks, popups::logginOut);
    };
    cancelButton.onTap = [this, &classes](KitButton&) {
        classes.get<SoundManager>().playSound("close");
        popupEnded();
    };
}

std::unique_ptr<GenericWindow> LogoutForTransferPopup::newWindow(ClassManager& classes) {
    return std::make_unique<LogoutForTransferPopup>(classes);
}

// The logout.

LogginOutPopup::LogginOutPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      loading(classes.get<GUIBuilder>().newLoadingLabel(*this)) {
    const auto& texts = classes.get<UserText>();
    social::addTitle(classes, *this, "logginOutPopupTitle");
    auto& panel = social::addPanel(classes, *this, 34, -6);
    insert(panel, 1);
    auto& text = social::addText(
        classes, *this,
        {.fontSize = 16, .width = 200, .lineHeight = 18, .text = texts.translate("logginOutPopupText")},
        kBlue);
    social::centreOn(text, -6);
    loading.textLabel.setText(texts.translate("logginOutPopupLoading"));
    // The spinner stands just left of the new text's first line.
    const engine::Box drawn = loading.textLabel.bounds();
    // Needs the bounds measured after `setText`, as the width depends on the translation. With the
    // label at 0, its text starting at -50 and a spinner 20 wide, x is -50 - 6 - 10 = -66: the
    // spinner's right edge is at -56, 6 short of the text.
    loading.image.x = loading.textLabel.x + drawn.x - 6 - loading.image.width() / 2;
    loading.y = social::buttonsY(kSize) - 4;
    loading.startWaiting();

    engine::Handle<LogginOutPopup> self = *this;
    auto& hooks = classes.get<GameHooks>();
    // Building this window is what starts the logout, so it must not be created just to be looked
    // at. The answer can arrive after the window has gone, so both callbacks hold a handle rather
    // than `this`.
    classes.get<CloudDelegate>().uploadBackup(
        [self, &classes] {
            // Reached only after a successful backup, the one condition under which the local
            // progress may be given up. If the window is gone by then, no farewell follows and
            // nothing is wiped.
            if (self)
                leaveForFarewell(classes, *self.get(), false);
        },
        [self, &hooks] {
            // The pet stays here, still linked: the player reads the error, then every popup goes.
            openPopup(hooks, popups::genericError, AlertParams{[self] {
                          if (self)
                              self->closeEverything();
                      }});
        },
        true);
}

std::unique_ptr<GenericWindow> LogginOutPopup::newWindow(ClassManager& classes) {
    return std::make_unique<LogginOutPopup>(classes);
}

// Takes the transfer window underneath along, so the player is back in the scene rather than at
// the disconnect button.
void LogginOutPopup::closeEverything() {
    closeOthersOnEnd = true;
    popupEnded();
}

// Another device took the pet.

DeviceConflictPopup::DeviceConflictPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Orange),
      button(social::addButton(classes, *this, ButtonColor::Green, "DeviceConflictButton", 0,
                               social::buttonsY(kSize))) {
    social::addTitle(classes, *this, "DeviceConflictTitle", 24, ColorList::orangeBoldColor);
    auto& panel = social::addPanel(classes, *this, 110, -8);
    insert(panel, 1);
    // The panel is drawn as three separate images, so each needs the filter; one left out would
    // stay blue in the orange window.
    for (engine::Image* slice : {&panel.top, &panel.middle, &panel.bottom})
        slice->filter = engine::ColorMatrix::weights(kOrangePanel);
    auto& text = social::addText(classes, *this,
                                 {.fontSize = 16,
                                  .width = 236,
                                  .lineHeight = 16,
                                  .text = classes.get<UserText>().translate("DeviceConflictText")},
                                 ColorList::orangeBoldColor);
    social::centreOn(text, -8);
    // The only button, and it has no way back: another device already holds the pet, so a tap
    // passes `forced` and leads to the wipe.
    button.onTap = [this, &classes](KitButton&) { leaveForFarewell(classes, *this, true); };
}

std::unique_ptr<GenericWindow> DeviceConflictPopup::newWindow(ClassManager& classes) {
    return std::make_unique<DeviceConflictPopup>(classes);
}

} // namespace game

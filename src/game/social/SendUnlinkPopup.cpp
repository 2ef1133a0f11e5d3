/*
 * Builds the unlink window, whose red button must be held rather than tapped, and carries out the
 * unlink. A touch goes through `onUnlinkTouch`, which starts a timer on the window; letting go
 * early cancels it, and running out calls `send`. When the server accepts, `unlinkOnClose` is
 * raised and the popup ended. The change to the friend is left to the end: the close handler has
 * the scene unlink the friend, while a sweep writes to the shared record directly. A refused
 * request shows the buttons again.
 */
#include "game/social/SendUnlinkPopup.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/services/GameHooks.h"
#include "game/social/SendDialogParts.h"
#include "game/social/SocialScene.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace send_dialogs;

constexpr float kInnerHeight = 256;
constexpr float kButtonsY = 156;
constexpr float kButtonsApart = 65;

void paint(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

void showButtons(SendUnlinkWindow& window, bool shown) {
    for (SmallButton* button : {window.cancelButton.get(), window.unlinkButton.get()})
        if (button) {
            if (shown)
                button->showButton();
            else
                button->hideButton();
        }
}

void send(ClassManager& classes, SendUnlinkWindow& window) {
    showButtons(window, false);
    // The timer fires while the finger is still down, as a release would have cancelled it, so the
    // glow is put out here and not left to the release.
    if (auto* glow = window.glow.get())
        glow->isVisible = false;
    if (auto* loading = window.loading.get())
        loading->startWaiting();
    auto* messages = classes.get<ServerManager>().MessagesDelegate;
    if (!messages)
        return;
    // The reply can arrive after the window is gone, and the handle gives null then.
    const engine::Handle<SendUnlinkWindow> alive(window);
    messages->sendMessageToUser(
        MessageType::unlink, window.shown.zibuUserID,
        [&classes, alive] {
            SendUnlinkWindow* open = alive.get();
            if (!open)
                return;
            classes.get<GameHooks>().logEvent("UsersUnlinked", {});
            // Raised before `popupEnded`, because both close paths read it to tell an accepted
            // unlink from a cancelled window.
            open->unlinkOnClose = true;
            if (auto* loading = open->loading.get())
                loading->stopWaiting();
            open->popupEnded();
        },
        [alive] {
            SendUnlinkWindow* open = alive.get();
            if (!open)
                return;
            showButtons(*open, true);
            if (auto* loading = open->loading.get())
                loading->stopWaiting();
        });
}

/// Unlink goes out once the button has been held long enough, wherever the finger has gone meanwhile.
bool onUnlinkTouch(ClassManager& classes, SendUnlinkWindow& window, const engine::Touch& touch) {
    auto& input = classes.runtime().input();
    SmallButton* button = window.unlinkButton.get();
    if (!button)
        return false;
    switch (touch.phase) {
    case engine::TouchPhase::Began: {
        // An inactive or hidden button refuses the touch before any focus is taken or timer
        // started.
        if (!button->active() || !button->isVisible)
            return false;
        // Focus ties this finger to the button, so its release arrives here even after it has slid
        // off; without that the timer would run on.
        input.setFocus(button, touch.id);
        window.holding = true;
        // A new press restarts the count: the old timer goes first, so one hold timer at most is
        // pending.
        window.holdTimer.cancel();
        window.glow->isVisible = true;
        SendUnlinkWindow* self = &window;
        window.holdTimer =
            window.after(SendUnlinkPopup::kHoldTime, [&classes, self] { send(classes, *self); });
        break;
    }
    case engine::TouchPhase::Moved: break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        // `holding` is true from an accepted press to the first release. If the timer has already
        // fired, the request is out and cancelling doesn't call it back; this then just clears the
        // glow, the focus and the flag.
        if (window.holding) {
            window.holdTimer.cancel();
            window.glow->isVisible = false;
            input.setFocus(nullptr, touch.id);
            window.holding = false;
        }
        break;
    }
    return true;
}

void addButtons(ClassManager& classes, SendUnlinkWindow& window) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    SendUnlinkWindow* self = &window;
    auto& cancel =
        kit.buttons().newSmallButton(window, ButtonColor::Green, texts.translate("SendUnlinkButtonCancel"));
    cancel.setPosition(kButtonsApart, kButtonsY);
    // Leaves `unlinkOnClose` alone, the flag on which the close handler acts.
    cancel.onTap = [self](KitButton&) { self->popupEnded(); };
    window.cancelButton = cancel;

    auto& unlink =
        kit.buttons().newSmallButton(window, ButtonColor::Red, texts.translate("SendUnlinkButtonUnlink"));
    // The two buttons stand 65 either side of the middle, 130 apart, with unlink on the negative
    // side.
    unlink.setPosition(-kButtonsApart, kButtonsY);
    unlink.textLabelBold.setFontSize(18);
    unlink.textLabelRegular.setFontSize(18);
    // Raw touches rather than `onTap`, since the hold needs to see the press and the release
    // separately.
    unlink.onTouch(
        [&classes, self](const engine::Touch& touch) { return onUnlinkTouch(classes, *self, touch); });
    window.unlinkButton = unlink;
    // A child of the button, so it moves with it. Additive blending at half strength lightens the
    // plate instead of covering it.
    auto& glow = unlink.add<engine::Image>(kit.sheets().frame("globalatlas", "button_red"), 106.f, 38.f);
    glow.blend = engine::Blend::Additive;
    glow.alpha = 0.5f;
    glow.isVisible = false;
    window.glow = glow;

    window.loading = addLoading(window, classes, kButtonsY);
}

} // namespace

std::unique_ptr<SendUnlinkWindow> SendUnlinkPopup::newWindow(ClassManager& classes,
                                                             const FriendInfo& friendInfo) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    const auto& builder = classes.get<GUIBuilder>();
    auto window = std::make_unique<SendUnlinkWindow>(classes.runtime(), kit.sheets(), classes.currentScene(),
                                                     kInnerHeight, WindowColor::Blue);
    SendUnlinkWindow& dialog = *window;
    dialog.parentScene = socialScene(classes);
    dialog.shown = friendInfo;
    dialog.record = selectedRecord(dialog.parentScene, friendInfo);

    addStars(dialog, classes, -128);
    // `true` flips the player's own pet, which stands at x -56; the friend's stands unflipped at
    // 56.
    addPets(dialog, classes, friendInfo, 56, -130, AvatarMood::angry, true);
    auto& heart =
        dialog.add<engine::Image>(kit.sheets().picture("assets/graphics/social/disengage.png"), 50.f, 50.f);
    heart.y = -136;
    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(dialog, texts.translate("SendUnlinkTitle"), 18,
                                                               ColorList::boldBlueText);
    title.y = -58;
    const auto& data = classes.get<GlobalData>();
    auto& names = kit.newTwoLayerLabel(
        dialog, {.text = fmt::format(" {} - {} ", data.userData.zibuName.value_or(""), friendInfo.zibuName),
                 .fontSize = 16,
                 .color = ColorList::boldBlueText,
                 .width = 260});
    names.y = -32;
    auto& panel = builder.createEmbossedSquareWithSize(dialog, 50);
    panel.y = 2;
    auto& text = kit.newBitmapText(dialog, {.font = "ZibuRegular",
                                            .fontSize = 15,
                                            .width = 230,
                                            .lineHeight = 18,
                                            .text = texts.translate("SendUnlinkText", {friendInfo.zibuName}),
                                            .y = 27});
    paint(text, ColorList::boldBlueText);
    auto& instructions = kit.newBitmapText(dialog, {.font = "ZibuRegular",
                                                    .fontSize = 14,
                                                    .width = 250,
                                                    .text = texts.translate("SendUnlinkInstructions"),
                                                    .y = 112});
    paint(instructions, engine::Color::white());
    addButtons(classes, dialog);

    // The handlers are kept by the window they point to, and returning the unique_ptr doesn't move
    // the window itself, so `self` stays valid.
    SendUnlinkWindow* self = &dialog;
    dialog.afterCloseTransition = [self] {
        SocialScene* scene = self->parentScene;
        if (!scene)
            return;
        // The screen is released even when nothing was unlinked.
        scene->isShowingPopup = false;
        if (self->unlinkOnClose && scene->hasView()) {
            scene->onTapBlackScreen();
            scene->unlinkUser(self->shown.zibuUserID);
        }
    };
    // Swept away once the server took the unlink: the friend is no longer linked, even without the move.
    dialog.onSweptAway = [self] {
        if (self->parentScene)
            self->parentScene->isShowingPopup = false;
        // The record is null if the friend was not the selected row at opening; then there is
        // nothing to write to.
        if (self->unlinkOnClose && self->record) {
            self->record->isLinked = false;
            self->record->isWaitingLinkAnswer = false;
            self->record->isFavorite = false;
        }
    };
    return window;
}

} // namespace game

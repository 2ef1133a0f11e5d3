/*
 * Builds the options window, the login window it opens and the gate of the friends scene. The
 * options window goes by whether the user data holds a facebookID: it offers the logout or opens
 * the login window. Both the login window and the gate run FacebookDelegate::init() and wait for
 * one of two callbacks, guarded by a Handle because the window may close first. After a login from
 * the options the game reloads behind the curtain, while the gate only tells the SocialScene and
 * closes itself. When a popup above them closes, backFromNextPopup clears the login flags in both.
 */
#include "game/social/accounts/AccountLinkPopups.h"

#include "game/cloud/FacebookDelegate.h"
#include "game/core/BuildSettings.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/social/SocialScene.h"
#include "game/social/accounts/AccountRecords.h"
#include "game/social/accounts/AuxScene.h"
#include "game/social/mailbox/SocialPieces.h"

#include <array>

namespace game {
namespace {

using namespace std::chrono_literals;

// Where the gate's back button leads.
constexpr const char* kPlayScene = "scripts.scenes.PlayScene";
const engine::Color kBlue = ColorList::boldBlueText;

// The options window, from the top: the id line, the info text and, lower, the account button.
constexpr float kIdLineY = -66;
constexpr float kInfoPanelY = -10;
constexpr float kInfoTextY = -28;
// Counted from the info text, not from the window: -28 + 74 puts the account button at 46.
constexpr float kAccountButtonDrop = 74;
constexpr float kIconBeforeLabel = 18;

// The gate: its picture with the talking pet, the texts, and the row of buttons.
constexpr float kImageGroupY = -90;
// Counted inside the image group, so in the window the pet's picture stands at -90 + 12 = -78.
constexpr float kTalkingPetDrop = 12;
constexpr float kGatePanelY = 40;
constexpr float kBackX = -104;
constexpr engine::Color kConnectEdge = engine::Color::rgb(0.15f, 0.3f, 0.6f);

// The size a bubble grows to and its place within the gate's image group.
struct BubbleSpot {
    float scale, x, y;
};
// showTalkingBubble() numbers these from 1, so spot 1 is entry 0. It needs at least two entries,
// because it draws until the spot differs from the last one.
constexpr std::array<BubbleSpot, 4> kBubbleSpots{
    {{0.8f, -42, -24}, {0.6f, -18, -14}, {1, 20, -38}, {0.7f, 74, -16}}};

/// The label of a button drawn twice: a bold edge under a regular face.
void addEdgedLabel(ClassManager& classes, engine::Group& parent, const std::string& text, float fontSize,
                   float width, engine::Color edge, engine::Color face, float y, float x = 0) {
    // The edge must be added first, so that the regular face lands on top of it.
    social::addText(classes, parent,
                    {.font = "ZibuBold", .fontSize = fontSize, .width = width, .text = text, .x = x, .y = y},
                    edge);
    social::addText(classes, parent, {.fontSize = fontSize, .width = width, .text = text, .x = x, .y = y},
                    face);
}

} // namespace

// The options window.

namespace {

// Called from the initialiser list, so it may use only its arguments and the parent window. The
// parent owns the button; the caller gets a reference.
engine::Group& addAccountButton(ClassManager& classes, engine::Group& parent, bool linked) {
    auto& button = parent.add<engine::Group>();
    classes.get<GUIButtonBuilder>().newMarketButtonFrameOfSizeAndColor(button, MarketFrameSize::Small);
    auto& label = social::addText(classes, button,
                                  {.fontSize = 18,
                                   .width = 200,
                                   .text = classes.get<UserText>().translate(
                                       linked ? "topbarOptionsButtonWithFB" : "topbarOptionsButtonWithoutFB"),
                                   .x = 10},
                                  kBlue);
    // A translation may take one line or more, so the label is centred by its measured box. With a
    // top of -9 and a height of 40 the middle is at 11, and y becomes -11.
    const engine::Box drawn = label.bounds();
    label.y = -(drawn.y + drawn.height / 2);
    // The icon follows the text as drawn, not its 200 wide box. With x at 10 and the drawn left
    // edge at -60 the text starts at -50, and the icon stands at -68.
    const float firstLineLeft = label.x + drawn.x;
    auto& icon = button.add<engine::Image>(
        classes.get<GUIKit>().sheets().frame("homesocialcommonatlas", linked ? "logout_icon" : "fb_icon"),
        21.f, 21.f);
    icon.x = firstLineLeft - kIconBeforeLabel;
    return button;
}

} // namespace

// Whether an account is linked is read once, here. The button's label and icon, the info text and
// the tap all follow that value, so a later change does not alter an open window.
ShowTopBarOptionsPopup::ShowTopBarOptionsPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      linked(classes.get<GlobalData>().userData.facebookID.has_value()),
      accountButton(addAccountButton(classes, *this, linked)),
      supportButton(classes.get<GUIKit>().buttons().newSmallButton(
          *this, ButtonColor::Green, classes.get<UserText>().translate("topbarOptionsSupport"))) {
    const auto& texts = classes.get<UserText>();
    // Empty when the user has no id yet; the id line and the mail subject then simply lack it.
    const std::string id = classes.get<GlobalData>().userData.zibuUserID.value_or("");
    social::addTitle(classes, *this, "topbarOptionsTitle");

    auto& idLine = add<engine::Group>();
    idLine.y = kIdLineY;
    social::addPanel(classes, idLine, 0, 0);
    social::addText(classes, idLine,
                    {.fontSize = 18, .width = 220, .align = TextAlign::Left, .text = "Zibu-ID", .y = -8},
                    kBlue);
    social::addText(classes, idLine,
                    {.fontSize = 13, .width = 220, .align = TextAlign::Right, .text = id, .y = -5}, kBlue);

    social::addPanel(classes, *this, 60, kInfoPanelY);
    social::addText(
        classes, *this,
        {.fontSize = 16,
         .width = 220,
         .lineHeight = 20,
         .text = texts.translate(linked ? "topbarOptionsInfoTextWithFB" : "topbarOptionsInfoTextNoFB"),
         .y = kInfoTextY},
        kBlue);
    // The button was made in the initialiser list, before the panels, and would otherwise lie
    // under the info panel.
    toFront(accountButton);
    accountButton.y = kInfoTextY + kAccountButtonDrop;
    // A plain target: no press animation, and the kit's tap lock is not taken.
    accountButton.onTap([&classes, isLinked = linked](const engine::Tap&) {
        // Captures the linked state by value and nothing of the window, so the handler does not
        // depend on its members.
        auto& sounds = classes.get<SoundManager>();
        const GameHooks& hooks = classes.get<GameHooks>();
        if (isLinked) {
            sounds.playSound("button");
            openPopup(hooks, popups::logoutForTransfer);
        } else {
            sounds.playSound("positive");
            openPopup(hooks, popups::retrievingZibu);
        }
        return true;
    });

    supportButton.y = social::buttonsY(kSize);
    // The id is copied into the handler and ends the mail's subject, so the mail says which pet it
    // is about. The body is left empty.
    supportButton.onTap = [&classes, id](KitButton&) {
        classes.runtime().platform().device.composeMail(settings::kSupportEmail, kSupportSubject + id, "");
    };
}

std::unique_ptr<GenericWindow> ShowTopBarOptionsPopup::newWindow(ClassManager& classes) {
    return std::make_unique<ShowTopBarOptionsPopup>(classes);
}

// Connecting from the options.

RetrievingZibuPopup::RetrievingZibuPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      loading(classes.get<GUIBuilder>().newLoadingLabel(*this)), classes_(classes) {
    social::addTitle(classes, *this, "retrievingZibuPopupTitle");
    auto& panel = social::addPanel(classes, *this, 34, -6);
    // The loading label already exists from the initialiser list, so the panel goes in low to stay
    // beneath it.
    insert(panel, 1);
    social::addText(classes, *this,
                    {.fontSize = 16,
                     .width = 200,
                     .lineHeight = 18,
                     .text = classes.get<UserText>().translate("retrievingZibuPopupText"),
                     .y = -14},
                    kBlue);
    // Slightly above the usual button row; y grows downwards. The window has no buttons, so the
    // label starts waiting at once.
    loading.y = social::buttonsY(kSize) - 4;
    loading.startWaiting();

    // The account-conflict window or the error alert above closed: every popup goes, the pet unlinked.
    backFromNextPopup = [this] {
        // Once: the window closes with it.
        if (std::exchange(returned_, true))
            return;
        loading.stopWaiting();
        // The gate clears the same two flags but stays open for another try; this window closes
        // with all the others.
        auto& facebook = classes_.get<FacebookDelegate>();
        facebook.hasAccountConflict = false;
        facebook.isLoggedInFacebook = false;
        closeEverything();
    };
    // The login may end after this window has gone, taken away with the others.
    engine::Handle<RetrievingZibuPopup> self = *this;
    // Last in the constructor: the callbacks use the loading label and may lead to
    // backFromNextPopup, so both must be ready before the login starts.
    classes.get<FacebookDelegate>().init(
        [self] {
            if (self)
                self->linked();
        },
        [self] {
            if (self)
                self->failed();
        });
}

std::unique_ptr<GenericWindow> RetrievingZibuPopup::newWindow(ClassManager& classes) {
    return std::make_unique<RetrievingZibuPopup>(classes);
}

// The login worked. The windows close and the scene changes only in the curtain's callback, so the
// player does not see the switch.
void RetrievingZibuPopup::linked() {
    loading.stopWaiting();
    classes_.get<GameHooks>().logEvent("ZibuRetrievedFromFacebook", {});
    engine::Handle<RetrievingZibuPopup> self = *this;
    auto& classes = classes_;
    classes.get<SceneCurtain>().showCurtain([self, &classes] {
        if (self)
            self->closeEverything();
        // Outside the handle test: the game must reload for the linked account even if this window
        // has already gone.
        classes.runtime().scenes().gotoScene(AuxScene::kName, AuxSceneParams{.reloadGame = true});
    });
}

void RetrievingZibuPopup::failed() {
    // The options window takes a set facebookID as linked, so it is cleared here to show the pet
    // as unlinked next time.
    classes_.get<GlobalData>().userData.facebookID.reset();
    engine::Handle<RetrievingZibuPopup> self = *this;
    // The windows wait for the alert to be answered. The handle is tested then, as this one may
    // have been closed already.
    openPopup(classes_.get<GameHooks>(), popups::genericError, AlertParams{[self] {
                  if (self)
                      self->closeEverything();
              }});
}

void RetrievingZibuPopup::closeEverything() {
    // Must come before popupEnded(), so that the options window underneath goes as well.
    closeOthersOnEnd = true;
    popupEnded();
}

// The gate of the friends scene.

namespace {

// The button is a picture with the translated label over it. The label's box is 96 wide around 14,
// so it runs from -34 to 62 on a picture 128 wide.
engine::Group& addConnectButton(ClassManager& classes, engine::Group& parent) {
    auto& button = parent.add<engine::Group>();
    social::addPicture(classes, button, "assets/graphics/social/button_connect.png", 128, 38);
    const std::string label = classes.get<UserText>().translate("RequireFacebookButton");
    // Clear of the picture's icon on the left.
    addEdgedLabel(classes, button, label, 18, 96, kConnectEdge, engine::Color::white(), -10, 14);
    return button;
}

} // namespace

RequireFacebookPopup::RequireFacebookPopup(ClassManager& classes)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      imageGroup(add<engine::Group>()), connectButton(addConnectButton(classes, *this)),
      backButton(add<engine::Image>(classes.get<GUIKit>().sheets().frame("globalatlas", "back"), 40.f, 40.f)),
      loading(classes.get<GUIBuilder>().newLoadingLabel(*this)), classes_(classes) {
    const auto& texts = classes.get<UserText>();
    // The talking bubbles are added to this group too, so their spots move with the picture.
    imageGroup.y = kImageGroupY;
    social::addPicture(classes, imageGroup, "assets/graphics/interface/bang.png", 208, 111);
    social::addPicture(classes, imageGroup, "assets/graphics/social/social.png", 196, 77, 0, kTalkingPetDrop);
    social::addTitle(classes, *this, "RequireFacebookTitle", 22);

    auto& panel = social::addPanel(classes, *this, 126, kGatePanelY);
    // Beneath the image group, the buttons and the loading label, which were all made in the
    // initialiser list.
    insert(panel, 1);
    auto& first = social::addText(classes, *this,
                                  {.fontSize = 14,
                                   .width = 226,
                                   .lineHeight = 18,
                                   .text = texts.translate("RequireFacebookText1"),
                                   .y = kGatePanelY - 62},
                                  kBlue);
    const engine::Box drawn = first.bounds();
    // The reward line stands on its middle: half its height below the text, and a small gap.
    constexpr float kRewardSize = 16;
    // Follows the first text however many lines it takes. That text stands at 40 - 62 = -22; with
    // a drawn top of -7 and a height of 54 it ends at 25, and the gap of 4 and half of 16 give 37.
    const float below = first.y + drawn.y + drawn.height + 4 + kRewardSize / 2;
    addEdgedLabel(classes, *this, texts.translate("RequireFacebookText2"), kRewardSize, 226,
                  ColorList::orangeBoldColor, ColorList::yellowColor, below);
    social::addText(classes, *this,
                    {.fontSize = 11,
                     .width = 226,
                     .lineHeight = 13,
                     .text = texts.translate("RequireFacebookText3"),
                     .y = kGatePanelY + 46},
                    ColorList::normalBlueText);

    const float row = social::buttonsY(kSize);
    connectButton.y = row;
    // The panel's texts were added after this button, so it is lifted above them again.
    toFront(connectButton);
    backButton.setPosition(kBackX, row);
    // Shares the row with the buttons, which connect() hides before the label starts waiting.
    loading.y = row;
    connectButton.onTap([this](const engine::Tap&) {
        connect();
        return true;
    });
    backButton.onTap([this](const engine::Tap&) {
        goBack();
        return true;
    });
    // No once-only guard here, unlike the login window: the gate stays open, and the player may
    // fail and try again several times.
    backFromNextPopup = [this] {
        auto& facebook = classes_.get<FacebookDelegate>();
        facebook.hasAccountConflict = false;
        facebook.isLoggedInFacebook = false;
        ready();
    };
    startTalking();
}

std::unique_ptr<GenericWindow> RequireFacebookPopup::newWindow(ClassManager& classes) {
    return std::make_unique<RequireFacebookPopup>(classes);
}

// Cancels a waiting bubble before starting, so calling this twice in a row leaves one chain of
// timers and not two.
void RequireFacebookPopup::startTalking() {
    showTalkingBubbleTimer.cancel();
    showTalkingBubble();
}

// Shows one bubble and sets the timer that calls it again, so the chain runs until the timer is
// cancelled or the window goes.
void RequireFacebookPopup::showTalkingBubble() {
    auto& random = runtime();
    int spot = lastTalkingBubbleNum;
    // Draws again until the spot differs from the last. After spot 3, a draw of 3 is thrown away
    // and a following 1 gives entry 0.
    while (spot == lastTalkingBubbleNum)
        spot = random.randomInt(1, int(kBubbleSpots.size()));
    lastTalkingBubbleNum = spot;
    const BubbleSpot& place = kBubbleSpots[std::size_t(spot - 1)];
    // The picture is drawn separately from the spot, so the same one may come twice running. It
    // needs the files bubble1.png to bubble4.png.
    const std::string file =
        "assets/graphics/social/bubble" + std::to_string(random.randomInt(1, 4)) + ".png";
    auto& bubble = social::addPicture(classes_, imageGroup, file, 35, 32, place.x, place.y);
    bubble.setScale(0.01f);
    bubble.tween({.scale = place.scale}, kBubbleGrow, engine::Ease::OutBack);
    // The delay counts from now, alongside the growing. Removing the faded bubble keeps the image
    // group from filling up while the gate stays open.
    bubble.tween({.alpha = 0}, kBubbleFade, {.delay = kBubbleStay}).then([&bubble] { bubble.removeSelf(); });
    // On the window: the timer never outlives it.
    showTalkingBubbleTimer = after(std::chrono::milliseconds(random.randomInt(kPauseLow, kPauseHigh)),
                                   [this] { showTalkingBubble(); });
}

// The button's visibility doubles as the lock: while a login runs it is hidden, and a further tap
// does nothing.
void RequireFacebookPopup::connect() {
    if (!connectButton.isVisible)
        return;
    classes_.get<SoundManager>().playSound("positive");
    // Stops new bubbles during the login; one already shown still fades by its own tween.
    showTalkingBubbleTimer.cancel();
    connectButton.isVisible = false;
    backButton.isVisible = false;
    loading.startWaiting();
    engine::Handle<RequireFacebookPopup> self = *this;
    classes_.get<FacebookDelegate>().init(
        [self] {
            // Only the gate goes: the friends scene shows the friends when it is entered again.
            if (!self)
                return;
            // The cast gives null when the current scene is another one, and the gate then just
            // closes.
            if (auto* social = dynamic_cast<SocialScene*>(self->actualScene))
                social->connectedAtTheGate();
            self->popupEnded();
        },
        [self] {
            if (!self)
                return;
            // Made ready before the alert opens, so a working gate lies underneath when the alert
            // closes.
            self->ready();
            openPopup(self->classes_.get<GameHooks>(), popups::genericError);
        });
}

// The reverse of connect(): the bubbles start again, both buttons return and the label stops. It
// may run twice after one failure, here and from backFromNextPopup, without harm to the bubble
// timer.
void RequireFacebookPopup::ready() {
    startTalking();
    connectButton.isVisible = true;
    backButton.isVisible = true;
    loading.stopWaiting();
}

// A hidden back button means a login is still running, and leaving is refused until it ends.
void RequireFacebookPopup::goBack() {
    if (!backButton.isVisible)
        return;
    showTalkingBubbleTimer.cancel();
    popupEnded();
    auto& classes = classes_;
    // The callback holds only classes, not the window, because the gate has already ended when the
    // curtain calls it.
    classes.get<SceneCurtain>().showCurtain([&classes] { classes.runtime().scenes().gotoScene(kPlayScene); });
}

} // namespace game

/*
 * Draws the strip of four buttons along the bottom of the friends screen and keeps its two
 * counters current. The view builds its buttons once, in the constructor, and keeps handles to the
 * parts that change later. The controller creates that view, places it against the lower edge and
 * writes the ring count and the mail badge through a handle of its own, so its updates do nothing
 * while that handle is empty. Presses do not pass through the controller: the buttons' handlers
 * fetch the service they need from the class manager when they run.
 */
#include "game/social/SocialLowerBar.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupTable.h"
#include "game/services/SoundManager.h"
#include "game/social/SocialScene.h"

namespace game {
namespace {

constexpr const char* kSheet = "homesocialcommonatlas";
constexpr const char* kPlayScene = "scripts.scenes.PlayScene";
constexpr float kIcon = 64;
constexpr float kLabelY = 25;
constexpr int kMostShown = 9;

} // namespace

std::string socialCounterText(int count) {
    // The text never grows past two characters for counts from 0 up: 9 gives "9", while 10 and 250
    // both give "+9".
    return count > kMostShown ? "+9" : std::to_string(count);
}

SocialLowerBarView::SocialLowerBarView(engine::Runtime& runtime, ClassManager& classes, SocialScene& social)
    : Group(runtime), scene(social) {
    auto& sheets = classes.get<GUIKit>().sheets();
    // The picture sits at the group's origin, so the button offsets below are measured from the
    // middle of the bar.
    add<engine::Image>(sheets.frame(kSheet, "bottom_bar"), 384.f, SocialLowerBarController::kHeight);
    addHomeButton(classes);
    addRingsButton(classes);
    addInviteButton(classes);
    addMailButton(classes);
    // Nothing beneath the bar hears a finger on it.
    onTap([](const engine::Tap&) { return true; });
    onTouch([](const engine::Touch&) { return true; });
}

void SocialLowerBarView::addHomeButton(ClassManager& classes) {
    auto& kit = classes.get<GUIKit>();
    auto& home = kit.buttons().newEmptyButton(*this);
    home.add<engine::Image>(kit.sheets().frame("globalatlas", "home_button"), 48.f, 48.f);
    home.setPosition(-118, 2);
    // The handler below plays "enterhome" itself, so the button's override sound is cleared.
    home.overrideSound.reset();
    home.nowTap = [&classes](KitButton&) {
        classes.get<SoundManager>().playSound("enterhome");
        auto& scenes = classes.runtime().scenes();
        // The scene change is handed to the curtain as a callback. It captures the scene manager
        // and nothing of this view, which belongs to the screen being left.
        classes.get<SceneCurtain>().showCurtain([&scenes] { scenes.gotoScene(kPlayScene); });
    };
    homeButton = home;
}

void SocialLowerBarView::addRingsButton(ClassManager& classes) {
    auto& kit = classes.get<GUIKit>();
    auto& rings = kit.buttons().newEmptyButton(*this);
    rings.add<engine::Image>(kit.sheets().frame(kSheet, "social_ring"), kIcon, kIcon);
    rings.setPosition(-42, -4);
    const auto brown = ColorList::brownText;
    // The "0" is a placeholder until updateNumRings() writes the balance.
    auto& count =
        kit.newBitmapText(rings, {.font = "ZibuRegular", .fontSize = 11, .width = 40, .text = "0", .y = -2});
    count.setFillColor(brown.r, brown.g, brown.b);
    ringsNumLabel = count;
    auto& label = kit.newBitmapText(rings, {.font = "ZibuRegular",
                                            .fontSize = 11,
                                            .width = 70,
                                            .text = classes.get<UserText>().translate("SocialLowerBar_rings"),
                                            .y = kLabelY});
    label.setFillColor(brown.r, brown.g, brown.b);
    rings.onTap = [&classes](KitButton&) { openPopup(classes, popups::buyRing); };
    ringsGroup = rings;
}

void SocialLowerBarView::addInviteButton(ClassManager& classes) {
    auto& kit = classes.get<GUIKit>();
    auto& invite = kit.buttons().newEmptyButton(*this);
    invite.add<engine::Image>(kit.sheets().frame(kSheet, "social_fb"), kIcon, kIcon);
    invite.setPosition(38, -4);
    // Brown like the rings' label: white words are lost on the bar's sand.
    auto& label =
        kit.newBitmapText(invite, {.font = "ZibuRegular",
                                   .fontSize = 11,
                                   .width = 70,
                                   .text = classes.get<UserText>().translate("SocialLowerBar_invitefb"),
                                   .y = kLabelY});
    const auto brown = ColorList::brownText;
    label.setFillColor(brown.r, brown.g, brown.b);
    invite.onTap = [&classes](KitButton&) {
        // The delegate is looked up at the press, not when the bar is built, and may be null; the
        // press then does nothing.
        if (auto* facebook = classes.get<ServerManager>().FacebookDelegate)
            facebook->showInviteFriendsPopUp();
    };
    inviteButton = invite;
}

void SocialLowerBarView::addMailButton(ClassManager& classes) {
    auto& kit = classes.get<GUIKit>();
    auto& mail = kit.buttons().newEmptyButton(*this);
    mail.add<engine::Image>(kit.sheets().frame(kSheet, "social_zibumail"), kIcon, kIcon);
    mail.setPosition(118, -4);
    // Plate and number share one group, 22 right of and 20 above the button's centre, so a single
    // flag shows or hides both.
    auto& badge = mail.add<engine::Group>();
    badge.setPosition(22, -20);
    badge.add<engine::Image>(kit.sheets().frame("globalatlas", "badge"), 27.f, 27.f);
    const auto cream = ColorList::badgeTextColor;
    auto& number =
        kit.newBitmapText(badge, {.font = "ZibuRegular", .fontSize = 12, .width = 27, .text = "0"});
    number.setFillColor(cream.r, cream.g, cream.b);
    // Hidden until updateViewWithMessagesNum() brings a count above zero.
    badge.isVisible = false;
    badgeGroup = badge;
    numMessagesLabel = number;
    // The handler keeps a plain pointer, so the scene must outlive this button.
    SocialScene* social = &scene;
    mail.onTap = [&classes, social](KitButton&) {
        const auto* messages = classes.get<ServerManager>().MessagesDelegate;
        if (messages && messages->getNumMessages() > 0) {
            // While this is set, SocialScene::updateMessagesBadge() leaves the badge alone;
            // hideBlackScreen() clears it again.
            social->showingNotifications = true;
            openPopup(classes, popups::showNotifications);
        } else {
            openPopup(classes, popups::noMessages);
        }
    };
    zibuMailGroup = mail;
}

SocialLowerBarView& SocialLowerBarController::createView(engine::Group& parent, SocialScene& scene) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& view = parent.add<SocialLowerBarView>(classes_, scene);
    // y grows downwards, so screen.top is the lower edge here. Half the height, 37.5, is taken off
    // because the view's origin is its middle.
    view.setPosition(screen.middleX, screen.top - kHeight / 2);
    view_ = view;
    return view;
}

void SocialLowerBarController::updateNumRings() {
    // A balance without a ring count shows as 0.
    if (auto* view = view_.get())
        view->ringsNumLabel->setText(
            socialCounterText(classes_.get<GlobalData>().userData.numRings.value_or(0)));
}

void SocialLowerBarController::updateViewWithMessagesNum(int count) {
    auto* view = view_.get();
    if (!view)
        return;
    // At zero the badge disappears and its old number stays in the label unseen; the next positive
    // count overwrites it.
    view->badgeGroup->isVisible = count > 0;
    if (count > 0)
        view->numMessagesLabel->setText(socialCounterText(count));
}

} // namespace game

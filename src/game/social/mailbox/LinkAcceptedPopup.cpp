/*
 * Celebrates a new link between two pets, then hands the new friend to the scene. The constructor
 * builds the couple, the ribbon and the info window in their final places, and `animateIn` then
 * moves or hides them and brings each in after its own delay, while `stars_` keeps calling
 * `burstStars`. The button leads to `end`, which stops the stars and fades the popup before
 * closing it. Only after the close does the scene learn of the new friend, through a timer of its
 * own.
 */
#include "game/social/mailbox/LinkAcceptedPopup.h"

#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/social/mailbox/LinkAnswerPopups.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kCoupleY = -120;
constexpr float kPetX = 50;
constexpr float kRibbonY = -44;
constexpr float kRibbonRise = 18;
constexpr float kInfoY = 90;
constexpr float kInfoSize = 82;
constexpr float kInfoStartScale = 0.9f;

// All delays count from the moment the popup is built, so they overlap by design: the sound at 400
// ms, the pets from 800 to 1400, the ribbon from 1400 to 2200, the info window from 1800 to 2600
// and the button from 2400. Making the pets' slide longer means moving the ribbon too, or it
// appears before they meet.
constexpr engine::Duration kSoundAt = 400ms;
constexpr engine::Duration kPetsAt = 800ms;
constexpr engine::Duration kPetsSlide = 600ms;
constexpr engine::Duration kRibbonAt = 1400ms;
constexpr engine::Duration kInfoAt = 1800ms;
constexpr engine::Duration kShowTime = 800ms;
constexpr engine::Duration kButtonAt = 2400ms;
constexpr engine::Duration kFadeOut = 300ms;
constexpr engine::Duration kHandOver = 800ms;

constexpr engine::Color kRibbonBold = engine::Color::rgb(0.47f, 0.05f, 0.19f);
constexpr engine::Color kRibbonRegular = engine::Color::rgb(1, 0.98f, 0.82f);

// Each star's own flight.
constexpr float kStarSize = 64;
// Hundredths, because `randomInt` gives whole numbers: 40 to 85 become scales of 0.40 to 0.85, so
// a star of 64 is drawn about 26 to 54 wide.
constexpr int kStarScaleLow = 40, kStarScaleHigh = 85;
constexpr float kStarReachX = 500;
constexpr int kStarReachY = 1200;
constexpr int kStarTimeLow = 1000, kStarTimeHigh = 2000;

// Gives the window to `parent` and returns a plain reference, which stays valid because the move
// hands over ownership and not the object. Being a free function, it can run in the initializer
// list before the popup's other members are set.
GenericWindow& adoptInfoWindow(ClassManager& classes, engine::Group& parent) {
    auto window = classes.get<GUIBuilder>().newGenericWindowWithSizeAndColor(kInfoSize, WindowColor::Blue);
    GenericWindow& placed = *window;
    parent.adopt(std::move(window), std::nullopt);
    return placed;
}

} // namespace

LinkAcceptedPopup::LinkAcceptedPopup(ClassManager& classes, UserMessage message)
    : PopupWindow(classes.runtime()), starsGroup(add<engine::Group>()), coupleGroup(add<engine::Group>()),
      ribbonGroup(add<engine::Group>()), infoWindow(adoptInfoWindow(classes, *this)), classes_(classes),
      message_(std::move(message)), stars_(*this, [this] { burstStars(); }) {
    closeOthersOnEnd = true;
    buildCouple();
    buildRibbon();
    buildInfoWindow();
    // Must follow the three build steps: it uses both pet handles and the button pointer, which
    // are empty until then.
    animateIn();
    stars_.start();

    afterCloseTransition = [this] {
        auto* scene = classes_.currentScene();
        // With no current scene there is nobody to tell, so the hand-over is dropped.
        if (!scene)
            return;
        // The scene owns the hand-over: it does not happen once the scene has gone.
        scene->whileShown().after(kHandOver, [scene, sender = message_.sender_zibu_id] {
            // The sender's id was copied into the callback because the popup may be gone when the
            // 800 ms are over. The flag is cleared first, so `newLinkedUser` runs in a scene no
            // longer marked as showing a popup.
            scene->setShowingPopup(false);
            scene->newLinkedUser(sender);
        });
    };
}

std::unique_ptr<PopupWindow> LinkAcceptedPopup::newWindow(ClassManager& classes, const UserMessage& message) {
    return std::make_unique<LinkAcceptedPopup>(classes, message);
}

void LinkAcceptedPopup::buildCouple() {
    const FriendInfo sender = senderOf(message_);
    coupleGroup.y = kCoupleY;
    auto& own = social::addOwnAvatar(classes_, coupleGroup, -kPetX, 0);
    own.setScale(kPetScale);
    auto& other = social::addAvatar(classes_, coupleGroup, social::stageOfLevel(sender.expLevel),
                                    sender.equiped, kPetX, 0, true);
    // The negative horizontal scale mirrors the friend's pet. Setting one scale for both axes here
    // would undo that.
    other.xScale = -kPetScale;
    other.yScale = kPetScale;
    ownPet_ = own;
    friendPet_ = other;
}

void LinkAcceptedPopup::buildRibbon() {
    auto& kit = classes_.get<GUIKit>();
    ribbonGroup.y = kRibbonY;
    ribbonGroup.add<engine::Image>(kit.sheets().frame("homesocialcommonatlas", "ribbon"), 220.f, 30.f);
    // A pet without a name yet counts as empty text, which leaves the line starting with the plus
    // sign.
    const std::string names =
        classes_.get<GlobalData>().userData.zibuName.value_or("") + " + " + senderOf(message_).zibuName;
    // The same names are written twice: this darker bold copy, half a unit right and down, lies
    // under the light one and gives it an edge.
    auto& bold = social::addText(
        classes_, ribbonGroup,
        {.font = "ZibuBold", .fontSize = 16, .width = 210, .text = names, .x = 0.5f, .y = 0.5f}, kRibbonBold);
    auto& regular =
        social::addText(classes_, ribbonGroup, {.fontSize = 16, .width = 210, .text = names}, kRibbonRegular);
    // Lines hang from the text's place: centre the pair on the ribbon.
    const engine::Box drawn = regular.bounds();
    // Measured on the light text alone and applied to both, so their half-unit offset survives.
    // Bounds starting at 0 with a height of 20 give a drop of -10, which puts the text's middle on
    // the ribbon's.
    const float drop = -(drawn.y + drawn.height / 2);
    bold.y += drop;
    regular.y += drop;
}

void LinkAcceptedPopup::buildInfoWindow() {
    const auto& texts = classes_.get<UserText>();
    infoWindow.y = kInfoY;
    social::addTitle(classes_, infoWindow, "LinkAcceptedTitle");
    social::addPanel(classes_, infoWindow, 30, 4);
    social::addText(classes_, infoWindow,
                    {.fontSize = 15,
                     .width = 240,
                     .lineHeight = 17,
                     .text = texts.translate("LinkAcceptedText"),
                     .y = -4},
                    ColorList::boldBlueText);
    button = &classes_.get<GUIKit>().buttons().newSmallButton(infoWindow, ButtonColor::Green,
                                                              texts.translate("LinkAcceptedButton"));
    button->y = social::buttonsY(kInfoSize);
    // Hidden at first; the delayed `showButtonWithAnim` in `animateIn` brings it in once the scene
    // has played.
    button->hideButton();
    button->onTap = [this](KitButton&) { end(); };
}

void LinkAcceptedPopup::animateIn() {
    const float offScreen = classes_.get<CustomFramework>().left;
    // Overrides the places set by `buildCouple`: the pets start at opposite sides, a distance that
    // follows the screen, and slide in to -50 and 50.
    ownPet_->x = -offScreen;
    friendPet_->x = offScreen;
    ownPet_->tween({.x = -kPetX}, kPetsSlide, {.ease = engine::Ease::InOutExpo, .delay = kPetsAt});
    friendPet_->tween({.x = kPetX}, kPetsSlide, {.ease = engine::Ease::InOutExpo, .delay = kPetsAt});

    ribbonGroup.alpha = 0;
    // Starts 18 lower, at -26, and rises to -44 while it fades in.
    ribbonGroup.y = kRibbonY + kRibbonRise;
    ribbonGroup.tween({.y = kRibbonY, .alpha = 1}, kShowTime,
                      {.ease = engine::Ease::OutExpo, .delay = kRibbonAt});

    infoWindow.alpha = 0;
    infoWindow.setScale(kInfoStartScale);
    infoWindow.tween({.scale = 1, .alpha = 1}, kShowTime, {.ease = engine::Ease::OutExpo, .delay = kInfoAt});
    button->showButtonWithAnim(kButtonAt);

    after(kSoundAt, [this] { classes_.get<SoundManager>().playSound("verypositive"); });
    classes_.get<GameHooks>().logEvent("NewLinkEvent", {});
}

void LinkAcceptedPopup::burstStars() {
    // Counts first and tests afterwards, so the opening burst comes after a full interval and not
    // on the first call. If `kBurstFrames` were 10, calls 10, 20 and 30 would make stars.
    if (++frameCount % kBurstFrames != 0)
        return;
    auto& runtime = this->runtime();
    const auto star = classes_.get<GUIKit>().sheets().frame("globalatlas", "sparkling_star");
    for (int i = 0; i < kStarsPerBurst; ++i) {
        auto& made = starsGroup.add<engine::Image>(star, kStarSize, kStarSize);
        made.setScale(float(runtime.randomInt(kStarScaleLow, kStarScaleHigh)) * 0.01f);
        // Sideways a star goes the full 500 to one side or the other, while its height is free
        // between -1200 and 1200, so the stars fan out at many angles.
        const float toX = runtime.randomInt(0, 1) == 0 ? kStarReachX : -kStarReachX;
        const float toY = float(runtime.randomInt(-kStarReachY, kStarReachY));
        const auto time = std::chrono::milliseconds(runtime.randomInt(kStarTimeLow, kStarTimeHigh));
        // Each star removes itself when its flight of 1 to 2 seconds ends; otherwise the group
        // would grow for as long as the popup stays open.
        made.tween({.x = toX, .y = toY}, time).then([&made] { made.removeSelf(); });
    }
}

void LinkAcceptedPopup::end() {
    // Stops new bursts during the fade; stars already in flight fade with the popup. `popupEnded`
    // waits for the end of the fade, or the popup would vanish at once.
    stars_.stop();
    tween({.alpha = 0}, kFadeOut).then([this] { popupEnded(); });
}

} // namespace game

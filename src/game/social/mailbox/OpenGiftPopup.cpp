/*
 * Hands over a gift's products and plays the opening of its box. The amounts are fixed when the
 * window is built, so what open pays and what addItems shows come from the same rows. Open pays,
 * marks the message and asks for its delete; whichever way that ends, opened sets the items tiny
 * inside the box and squashes it, and burstOpen swaps the pictures and lets the items fly. The
 * text's change keeps step with the box through the timings below, not through a callback.
 */
#include "game/social/mailbox/OpenGiftPopup.h"

#include "game/cloud/MessagesDelegate.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GenericAlerts.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"
#include "game/social/mailbox/LinkAnswerPopups.h"
#include "game/social/mailbox/SocialPieces.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kGiftGroupY = -40;
constexpr float kGiftSize = 107;
constexpr float kGiftFoot = 46;
constexpr float kTextY = 54;

constexpr int kDrawHigh = 20;
constexpr int kOnlyOneUpTo = 10;
constexpr int kTwoUpTo = 16;

// Where each item starts, inside the box, and where it lands, in a row.
constexpr float kStartX = -12, kStartStep = 6, kStartY = -34, kStartScale = 0.01f, kStartAlpha = 0.5f;
// Four items land at -102, -34, 34 and 102, a row centred on 0.
constexpr float kEndX = -102, kEndStep = 68;
constexpr engine::Duration kFlight = 500ms;
constexpr engine::Duration kFlightStagger = 50ms;

constexpr float kSquashY = 0.85f, kSquashX = 1.1f;
constexpr engine::Duration kSquash = 500ms;
// Equal to kSquash plus kTextFade: the old text starts to fade when the box bursts at 500 ms and
// is gone at 800 ms, just when the new one is set. Change one and the others must follow.
constexpr engine::Duration kTextChange = 800ms;
constexpr engine::Duration kTextFade = 300ms;
constexpr engine::Duration kSpring = 500ms;

// Both buttons are put at the same spot, as is the loading label, so they have to take turns on
// screen.
SmallButton& addButton(ClassManager& classes, engine::Group& parent, std::string_view key) {
    auto& button = classes.get<GUIKit>().buttons().newSmallButton(parent, ButtonColor::Green,
                                                                  classes.get<UserText>().translate(key));
    button.y = social::buttonsY(OpenGiftPopup::kSize);
    return button;
}

engine::Image& addGift(ClassManager& classes, engine::Group& group, const char* file) {
    auto& gift = social::addPicture(classes, group, file, kGiftSize, kGiftSize, 0, kGiftFoot);
    // Anchored at the middle of its foot, the box is squashed down onto the ground instead of
    // towards its centre.
    gift.setAnchor(0.5f, 1);
    return gift;
}

} // namespace

int OpenGiftPopup::giftAmountOf(int draw) {
    if (draw <= kOnlyOneUpTo)
        return 1;
    return draw <= kTwoUpTo ? 2 : 3;
}

// The text reads message before message_ takes it over, which holds as long as message_ is
// declared after text.
OpenGiftPopup::OpenGiftPopup(ClassManager& classes, UserMessage message)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      giftsArray(classes.get<ItemController>().getRandomItemInfoArrayGift()), giftGroup(add<engine::Group>()),
      closedGift(addGift(classes, giftGroup, "assets/graphics/social/gift_closed.png")),
      openedGift(addGift(classes, giftGroup, "assets/graphics/social/gift_opened.png")),
      itemsGroup(giftGroup.add<engine::Group>()),
      text(social::addText(
          classes, *this,
          {.fontSize = 16,
           .width = 240,
           .lineHeight = 18,
           .text = classes.get<UserText>().translate("OpenGiftText", {senderOf(message).zibuName}),
           .y = kTextY},
          ColorList::boldBlueText)),
      openButton(addButton(classes, *this, "OpenGiftButtonOpen")),
      collectButton(addButton(classes, *this, "OpenGiftButtonGet")),
      loading(classes.get<GUIBuilder>().newLoadingLabel(*this)), classes_(classes),
      message_(std::move(message)) {
    for (CatalogRow& row : giftsArray)
        row.giftAmount = giftAmountOf(runtime().randomInt(1, kDrawHigh));

    giftGroup.y = kGiftGroupY;
    auto& stars = social::addPicture(classes, giftGroup, "assets/graphics/interface/stars.png", 256, 111);
    // Added last, the stars would cover the box and the items.
    giftGroup.toBack(stars);
    openedGift.isVisible = false;
    social::addTitle(classes, *this, "OpenGiftTitle");
    auto& messagePanel = social::addPanel(classes, *this, 40, kTextY);
    // Behind the texts and buttons, above the frame.
    insert(messagePanel, 1);
    panel = &messagePanel;
    insert(giftGroup, 2);
    loading.y = social::buttonsY(kSize);
    centreText();

    collectButton.hideButton();
    openButton.onTap = [this](KitButton&) { open(); };
    collectButton.onTap = [this](KitButton&) { popupEnded(); };
    afterCloseTransition = [this] {
        if (auto* rows = dynamic_cast<MessageRows*>(getLastPopup()))
            rows->deleteMessageAndReorderView();
    };
}

std::unique_ptr<GenericWindow> OpenGiftPopup::newWindow(ClassManager& classes, const UserMessage& message) {
    return std::make_unique<OpenGiftPopup>(classes, message);
}

// Sets the text so that the middle of what is drawn lies on kTextY, whatever the number of lines.
// The bounds are measured with y at 0: if they start at -5 with a height of 30, their middle is 10
// and y becomes 44. It must be called again after each change of the text.
void OpenGiftPopup::centreText() {
    text.y = 0;
    const engine::Box drawn = text.bounds();
    text.y = kTextY - (drawn.y + drawn.height / 2);
}

void OpenGiftPopup::open() {
    auto& messages = classes_.get<MessagesDelegate>();
    // A gift is paid once a run, however often the server sends it back.
    if (!granted_ && !messages.isPaid(message_.id)) {
        auto& items = classes_.get<ItemController>();
        for (const CatalogRow& row : giftsArray)
            items.addProduct(row.product_id, row.giftAmount.value_or(1));
        messages.markPaid(message_.id);
    }
    // Also set when the message was paid earlier in the run: the gift then opens and shows its
    // items without paying again.
    granted_ = true;
    openButton.hideButton();
    loading.startWaiting();
    // The items are the player's already: a delete that fails is asked again later, and the gift opens.
    messages.deleteMessage(
        message_, [this] { opened(); }, [this] { opened(); });
}

void OpenGiftPopup::opened() {
    loading.stopWaiting();
    collectButton.hideButton();
    collectButton.showButtonWithAnim();
    addItems();
    after(kTextChange, [this] {
        text.setText(classes_.get<UserText>().translate("OpenGiftTextAfterOpen"));
        centreText();
        text.tween({.alpha = 1}, kTextFade);
    });
    closedGift.tween({.xScale = kSquashX, .yScale = kSquashY}, kSquash).then([this] { burstOpen(); });
}

void OpenGiftPopup::addItems() {
    auto& kit = classes_.get<GUIKit>();
    for (int i = 0; i < int(giftsArray.size()); ++i) {
        const CatalogRow& row = giftsArray[std::size_t(i)];
        auto& item = itemsGroup.add<engine::Group>();
        auto& square = item.add<engine::Image>(kit.sheets().frame("globalatlas", "bar_square"), 40.f, 40.f);
        square.rotation = 8;
        social::addPicture(
            classes_, item,
            fmt::format("assets/graphics/shop/items/{}/{}.png", row.img_folder, row.img_file.value_or("")),
            40, 40);
        auto& tag = item.add<engine::Image>(kit.sheets().frame("homesocialcommonatlas", "board"), 64.f, 20.f);
        tag.y = 32;
        auto& amount = social::addText(
            classes_, item,
            {.fontSize = 16, .width = 64, .text = fmt::format("{}x", row.giftAmount.value_or(1))},
            ColorList::boldBlueText);
        social::centreOn(amount, tag.y);
        item.setPosition(kStartX + kStartStep * float(i), kStartY);
        item.setScale(kStartScale);
        item.alpha = kStartAlpha;
    }
}

void OpenGiftPopup::burstOpen() {
    int i = 0;
    for (const auto& each : itemsGroup.snapshot()) {
        engine::Node* item = each.get();
        if (!item)
            continue;
        // Four items start after 50, 100, 150 and 200 ms, so the last lands 700 ms after the
        // burst. The count rises only for items still there, which leaves no gap in the row.
        const auto delay = kFlightStagger * (i + 1);
        item->tween({.x = kEndX + kEndStep * float(i), .scale = 1, .alpha = 1}, kFlight,
                    {.ease = engine::Ease::OutQuad, .delay = delay});
        // A tween of its own gives the height another easing than the sideways move: it swings
        // past its ends, and the path becomes a curve.
        item->tween({.y = 0}, kFlight, {.ease = engine::Ease::InOutBack, .delay = delay});
        ++i;
    }
    closedGift.isVisible = false;
    closedGift.setScale(1);
    openedGift.isVisible = true;
    openedGift.yScale = kSquashY;
    classes_.get<SoundManager>().playSound("verypositive");
    text.tween({.alpha = 0}, kTextFade);
    openedGift.tween({.scale = 1}, kSpring, engine::Ease::OutElastic);
    // Waits for the spring to end. The items belong to the group, not to the box, and so stay when
    // it fades.
    openedGift.tween({.alpha = 0}, kTextFade, {.delay = kSpring});
}

} // namespace game

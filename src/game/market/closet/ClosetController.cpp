/*
 * Runs the closet layer from opening to closing: it lists the products of one category with their
 * flags, builds the scenery, and lets the arrows and the button act on the product at the 1-based
 * position actual_. loadContentInView fills the list, builds the layer and starts the frame
 * listener; after that, taps change the list's state, and update and tryOn carry it to the screen
 * and the pet. A purchase passes through tapButtonFunction, buy and showAnimationOnBuy, then
 * returns to Open by a timer through endBuyAnimation. Many steps use the layer's handles
 * unguarded, so they rely on content being checked first.
 */
#include "game/market/closet/ClosetController.h"

#include "engine/Runtime.h"
#include "game/gui/ColorList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr double kPi = std::numbers::pi;
constexpr float kRingRadius = 155;
// The larger this is against the ring radius, the flatter the ring looks. With a radius of 155 the
// scale runs from 2000 / 2155 = 0.93 at the back to 2000 / 1845 = 1.08 at the front.
constexpr float kPerspective = 2000;
constexpr float kLightsBelowCentre = 104;
constexpr float kLightSize = 42;
constexpr float kSpotWidth = 126;
constexpr float kSpotHeight = 420;
// Degrees, mirrored in sign for the right spot. The images are anchored at their bottom edge, so a
// turn close to 180 makes a beam hang down from its top corner.
constexpr float kSpotRest = 170;
constexpr float kSpotShow = 130;
constexpr float kSpotAlpha = 0.4f;
constexpr float kArrowInset = 40;
constexpr float kArrowOut = 20;
// The title sits clear of the home's top bar, which stays over the closet.
constexpr float kTitleY = -152;
constexpr float kTitleBounce = 4;
constexpr float kCounterY = -120;
constexpr float kPlaqueCap = 24;
constexpr float kPlaqueHeight = 40;
constexpr float kBarHeight = 75;
constexpr float kButtonX = 50;
constexpr float kButtonWidth = 150;
constexpr float kCornerWidth = 21;
constexpr float kButtonHeight = 41;
constexpr auto kArrowPush = 250ms;
// Must cover the left beam's whole sweep: a 200ms delay plus three legs of 1000ms. Changing the
// legs in showAnimationOnBuy means changing this too.
constexpr auto kShow = 3200ms;

/// The product's colour as the plaque names it; the name of the product when it has none.
std::string colourKey(const CatalogRow& row) {
    // The result is a translation key, which update passes through translate, not text ready to
    // show.
    return row.color ? row.color->name : row.product_name;
}

engine::TweenOptions eased(Ease ease, engine::Duration delay = {}) {
    return {.ease = ease, .delay = delay};
}

} // namespace

// Nothing is drawn and no frame is handled yet: the listener is only given its callback here, and
// loadContentInView starts it.
ClosetController::ClosetController(ClosetNeeds needs)
    : Owner(needs.runtime), needs_(std::move(needs)), frames_(*this, [this] { enterFrame(); }) {}

ClosetController::~ClosetController() = default;

void ClosetController::playSound(std::string_view id) const {
    if (needs_.sounds)
        needs_.sounds->playSound(id);
}

// Any open layer is taken away first, because it hangs on the previous root group. The new group
// sits at the middle of the screen, so every position in the layer is measured from the centre:
// -halfHeight() is the top edge and halfHeight() the bottom.
engine::Group& ClosetController::createView(engine::Group& parent) {
    removeCloset();
    auto& group = parent.add<engine::Group>();
    group.setPosition(halfWidth(), halfHeight());
    view = group;
    return group;
}

float ClosetController::halfWidth() const {
    return needs_.screen.middleX;
}
float ClosetController::halfHeight() const {
    return needs_.screen.middleY;
}

float ClosetController::arrowX() const {
    return halfWidth() - kArrowInset;
}
float ClosetController::counterY() const {
    return kCounterY;
}
// The bar is placed by its centre, so it goes half its height above the bottom edge: with a half
// screen of 160 that is 160 - 37.5 = 122.5.
float ClosetController::lowerBarY() const {
    return halfHeight() - kBarHeight / 2;
}

// The order matters: the list and actual_ must be ready before update and tryOn read them through
// shown(), and update does nothing until buildLayer has set content. The row passed in must not be
// one taken from productList(), since that list is cleared before the row is read.
void ClosetController::loadContentInView(const CatalogRow& row) {
    // The scene is fetched once per opening and used for try-ons, the buy show and closing.
    actualScene_ = currentScene();
    productList_.clear();
    for (CatalogRow& product : needs_.items.getProductsCatalogByCategory(row.category_id)) {
        ClosetProduct entry{.row = std::move(product)};
        entry.isOwned = needs_.items.checkIfUserOwnsProduct(entry.row.product_id);
        entry.isEquiped = entry.row.unique_part && needs_.items.checkIfUserEquipedProductByIDAndPart(
                                                       entry.row.product_id, *entry.row.unique_part);
        // Reaching the required level is enough: a product of level 5 is locked at expLevel 4 and
        // open at 5. A product with no level_req is not locked.
        entry.isLocked = entry.row.level_req && *entry.row.level_req > needs_.data.userData.expLevel;
        productList_.push_back(std::move(entry));
    }
    // The list must not stay empty, as shown() reads it with at(), which throws when there is no
    // such position. The requested row then stands alone with all its flags false.
    if (productList_.empty())
        productList_.push_back({.row = row});
    pickDesired();

    // Position 1 is the fallback when the requested product is not in the list. Should an id
    // appear twice, the later position wins.
    actual_ = 1;
    for (int i = 0; i < numProducts(); ++i)
        if (productList_[i].row.product_id == row.product_id)
            actual_ = i + 1;

    buildLayer();
    state_ = ClosetState::Open;
    frames_.start();
    update();
    tryOn();
}

// Marks at most one product as desired, drawn from those neither owned nor locked. The mark is
// passed to the scene at each try-on and raises the happiness of a purchase from 40 to 100. The
// pointers gathered here hold only while productList_ is neither resized nor reordered.
void ClosetController::pickDesired() {
    std::vector<ClosetProduct*> candidates;
    for (ClosetProduct& product : productList_)
        if (!product.isOwned && !product.isLocked)
            candidates.push_back(&product);
    if (candidates.empty())
        return;
    // The random source is asked only when there is a real choice, with both bounds as valid
    // indexes: three candidates ask for 0 to 2. Without a random source the first candidate is
    // taken.
    const int drawn =
        candidates.size() == 1 || !needs_.randomInt ? 0 : needs_.randomInt(0, int(candidates.size()) - 1);
    candidates[std::size_t(drawn)]->isDesired = true;
}

// Can be called with nothing open. The frame listener stops before the lights it moves are
// removed; view stays, ready for the next opening.
void ClosetController::removeCloset() {
    frames_.stop();
    if (engine::Group* layer = content.get())
        layer->removeSelf();
    content.reset();
    state_ = ClosetState::Closed;
}

// Pieces are added from back to front. The tap catcher comes before the arrows and the bar so that
// they lie above it and get their own taps.
void ClosetController::buildLayer() {
    if (engine::Group* old = content.get())
        old->removeSelf();
    // Opening without a root group from the home still works: one is made directly on the stage.
    if (!view)
        createView(needs_.runtime.scenes().stage());
    auto& sheets = needs_.kit.sheets();
    const float halfW = halfWidth();
    const float halfH = halfHeight();
    auto& layer = view->add<engine::Group>();
    content = layer;

    // The backdrop stands upright and takes every tap and touch, so nothing under the closet reacts.
    auto& backdrop = layer.add<engine::Image>(sheets.frame("closetatlas", "bg"), 2 * halfH, 2 * halfW);
    // Width and height are swapped at creation to allow for this quarter turn: on a 480 by 320
    // screen the image is made 320 by 480 and covers 480 by 320 once turned.
    backdrop.rotation = -90;
    auto& catcher = layer.add<engine::Rectangle>(2 * halfW, 2 * halfH);
    catcher.isVisible = false;
    catcher.isHitTestable = true;
    catcher.onTap([](const engine::Tap&) { return true; });
    catcher.onTouch([](const engine::Touch&) { return true; });
    background = catcher;

    auto& spots = layer.add<engine::Group>();
    auto addSpot = [&](float x, float rotation) -> engine::Image& {
        auto& spot = spots.add<engine::Image>(sheets.frame("closetatlas", "light"), kSpotWidth, kSpotHeight);
        spot.setAnchor(0.5f, 1);
        spot.blend = engine::Blend::Additive;
        spot.setPosition(x, -halfH);
        spot.rotation = rotation;
        // The spots stay unseen until the buy show fades them in.
        spot.alpha = 0;
        return spot;
    };
    leftSpot = addSpot(-halfW, kSpotRest);
    rightSpot = addSpot(halfW, -kSpotRest);

    auto& lights = layer.add<engine::Group>();
    lights.y = kLightsBelowCentre;
    lightsGroup = lights;
    podium = lights.add<engine::Image>(sheets.frame("closetatlas", "podium"), 256, 38);
    for (int i = 0; i < kNumLights; ++i) {
        CarouselLight& light = carouselArray[std::size_t(i)];
        auto& image = lights.add<engine::Image>(sheets.frame("closetatlas", "lamp"), kLightSize, kLightSize);
        image.setAnchor(0.5f, 1);
        // Twelve lights spaced 30 degrees apart, from 30 to 360. Assigning a whole new
        // CarouselLight also puts yPos3D back to its default of 90, which placeLight needs.
        light = {.image = image, .currentAngle = double(i + 1) * kPi / 6};
        placeLight(light);
    }

    auto& counter = needs_.kit.newBitmapText(layer, {.font = "ZibuRegular", .fontSize = 16, .y = counterY()});
    navigationLabel = counter;
    buildTitle(layer);

    auto addArrow = [&](int dir) -> engine::Image& {
        auto& arrow = layer.add<engine::Image>(sheets.frame("closetatlas", "arrow"), 48, 48);
        arrow.x = float(dir) * arrowX();
        if (dir < 0)
            arrow.xScale = -1;
        arrow.onTap([this, dir](const engine::Tap&) {
            changeClothes(dir);
            return true;
        });
        return arrow;
    };
    leftArrow = addArrow(-1);
    rightArrow = addArrow(1);
    buildLowerBar(layer);
}

// fitTitle reaches the plaque's parts by index: child 0 is the stretching middle, 1 the left cap
// and 2 the mirrored right cap. Keep this order, and add further parts after them.
void ClosetController::buildTitle(engine::Group& layer) {
    auto& sheets = needs_.kit.sheets();
    auto& plaque = layer.add<engine::Group>();
    plaque.y = kTitleY;
    plaque.add<engine::Image>(sheets.frame("closetatlas", "title_line"), 4, kPlaqueHeight);
    plaque.add<engine::Image>(sheets.frame("closetatlas", "title"), kPlaqueCap, kPlaqueHeight);
    auto& right = plaque.add<engine::Image>(sheets.frame("closetatlas", "title"), kPlaqueCap, kPlaqueHeight);
    right.xScale = -1;
    auto& text = needs_.kit.newTwoLayerLabel(
        plaque, {.text = "", .fontSize = 20, .color = ColorList::brownText, .width = 260});
    text.y = -1;
    titleText = text;
    title = plaque;
}

void ClosetController::buildLowerBar(engine::Group& layer) {
    auto& sheets = needs_.kit.sheets();
    auto& bar = layer.add<engine::Group>();
    bar.y = lowerBarY();
    lowerbarGroup = bar;
    bar.add<engine::Image>(sheets.frame("homesocialcommonatlas", "bottom_bar"), 384, kBarHeight);
    auto& back = bar.add<engine::Image>(sheets.frame("globalatlas", "back"), 40, 40);
    back.x = -halfWidth() + 32;
    back.onTap([this](const engine::Tap&) { return closeCloset(); });
    backButton = back;
    buildButton(bar);
}

void ClosetController::buildButton(engine::Group& bar) {
    auto& sheets = needs_.kit.sheets();
    auto& group = bar.add<engine::Group>();
    group.x = kButtonX;
    // Assigning a fresh ClosetButton drops the handles and the tween of the previous layer's
    // button, so this must come before the parts below are stored.
    button = {.group = group};
    group.add<engine::Image>(sheets.frame("globalatlas", "label_blue"), kButtonWidth, kButtonHeight);
    auto& left = group.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), kCornerWidth,
                                          kButtonHeight);
    // The cap's centre lies (150 + 21) / 2 = 85.5 from the middle, so its inner edge meets the
    // label's edge at 75.
    left.x = -(kButtonWidth + kCornerWidth) / 2;
    auto& right = group.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), kCornerWidth,
                                           kButtonHeight);
    right.x = (kButtonWidth + kCornerWidth) / 2;
    right.xScale = -1;

    constexpr float kMarkX = -52;
    constexpr float kWordsX = 28;
    auto words = [&](engine::Group& state, const std::string& text, float x) -> BitmapText& {
        auto& label = needs_.kit.newBitmapText(
            state, {.font = "ZibuRegular", .fontSize = 16, .width = 100, .text = text, .x = x, .y = -1});
        return label;
    };
    // Each state starts hidden; update shows the one that fits the product and fills in the level
    // or the price, which are created empty.
    auto addState = [&]() -> engine::Group& {
        auto& state = group.add<engine::Group>();
        state.isVisible = false;
        return state;
    };

    auto& worn = addState();
    worn.add<engine::Image>(sheets.frame("homesocialcommonatlas", "equiped"), 28, 28).x = kMarkX;
    words(worn, translate("wearing"), kWordsX);
    button.equipedGroup = worn;

    auto& dress = addState();
    auto& dressTag = dress.add<engine::Image>(sheets.frame("globalatlas", "store_blue"), 124, 25);
    dressTag.x = 0;
    words(dress, translate("dress"), 0);
    button.equipGroup = dress;

    auto& locked = addState();
    locked.add<engine::Image>(sheets.frame("homesocialcommonatlas", "lock"), 28, 28).x = kMarkX;
    button.levelLabel = words(locked, "", kWordsX);
    button.lockedGroup = locked;

    auto& buying = addState();
    buying.add<engine::Image>(sheets.frame("globalatlas", "store_green"), 66, 25).x = -40;
    auto& price = needs_.kit.newBitmapText(
        buying, {.font = "ZibuRegular", .fontSize = 16, .width = 60, .text = "", .x = -40, .y = -1});
    price.setFillColor(ColorList::boldGreenText.r, ColorList::boldGreenText.g, ColorList::boldGreenText.b);
    button.priceLabel = price;
    words(buying, translate("purchase"), 38);
    button.buyGroup = buying;

    // One invisible rectangle takes the taps for all four states, so the buy show can switch the
    // button off in a single place.
    auto& area = group.add<engine::Rectangle>(160, 36);
    area.isVisible = false;
    area.isHitTestable = true;
    area.onTap([this](const engine::Tap&) {
        tapButtonFunction();
        return true;
    });
    button.tapListener = area;
}

// Projects a point of the ring onto the screen. At the back, z = 155 gives scale 0.93 and y = 180
// * 0.93 - 172, about -5; at the front, z = -155 gives 1.08 and about 23. Far lights are therefore
// smaller and higher, which makes the ring look tilted.
void ClosetController::placeLight(CarouselLight& light) {
    light.xPos3D = kRingRadius * float(std::cos(light.currentAngle));
    light.zPos3D = kRingRadius * float(std::sin(light.currentAngle));
    const float scale = kPerspective / (kPerspective + light.zPos3D);
    if (engine::Image* image = light.image.get()) {
        image->setScale(scale);
        image->setPosition(light.xPos3D * scale, light.yPos3D * 2 * scale - 172);
    }
}

void ClosetController::enterFrame() {
    if (!lightsGroup)
        return;
    for (CarouselLight& light : carouselArray) {
        // This runs once per light, twelve times a frame, so a frame closes about 22% of the gap
        // to the target speed (1 - 0.98^12). Moving it out of the loop would make the ring answer
        // far more slowly.
        speed_ += (targetSpeed_ - speed_) / 50;
        light.currentAngle += speed_;
        placeLight(light);
    }
    // Far lights (smaller) go behind the podium, near ones in front of it.
    std::vector<engine::Node*> order{podium.get()};
    for (CarouselLight& light : carouselArray)
        order.push_back(light.image.get());
    // The podium is not scaled, so its xScale of 1 is the dividing line: lights with z above 0
    // sort before it and those below 0 after it. Since each node is brought to the front in turn,
    // the last and largest ends on top. The podium comes first in the list, so on a tie it stays
    // behind the light.
    std::ranges::stable_sort(order, {}, [](engine::Node* node) { return node->xScale; });
    for (engine::Node* node : order)
        lightsGroup->toFront(*node);
}

void ClosetController::fitTitle(const std::string& text) {
    if (!title || !titleText)
        return;
    titleText->setText(text);
    auto& plaque = *title;
    // Measured after setText, so the plaque fits the new text. A text 92 wide gives a middle of
    // 100 and caps at -62 and 62; short or empty texts still get a middle of 20.
    const float width = std::max(titleText->width() + 8, 20.f);
    auto& middle = static_cast<engine::Image&>(plaque.child(0));
    middle.setWidth(width);
    plaque.child(1).x = -(width + kPlaqueCap) / 2;
    plaque.child(2).x = (width + kPlaqueCap) / 2;
    // Quick steps through the products can arrive while the last bounce is running; cancelling it
    // keeps two tweens from pulling on y at once.
    plaque.cancelTweens();
    plaque.y = kTitleY + kTitleBounce;
    plaque.tween({.y = kTitleY}, 300ms, Ease::OutBack);
}

void ClosetController::update() {
    if (!content || productList_.empty())
        return;
    const ClosetProduct& product = shown();
    fitTitle(translate(colourKey(product.row)));
    if (navigationLabel)
        navigationLabel->setText(std::to_string(actual_) + " " + translate("of") + " " +
                                 std::to_string(numProducts()));

    // All four states are hidden first, so one at most is left visible whatever was shown before.
    // The tests below stop at the first match, which is why a worn product reads as worn and not
    // as one that could be put on.
    for (auto* state : {&button.equipedGroup, &button.equipGroup, &button.lockedGroup, &button.buyGroup})
        if (engine::Group* group = state->get())
            group->isVisible = false;
    engine::Group* visible = nullptr;
    if (product.isEquiped) {
        visible = button.equipedGroup.get();
    } else if (product.isOwned) {
        visible = button.equipGroup.get();
    } else if (product.isLocked) {
        visible = button.lockedGroup.get();
        button.levelLabel->setText(translate("level") + " " +
                                   std::to_string(product.row.level_req.value_or(0)));
    } else {
        visible = button.buyGroup.get();
        button.priceLabel->setText(std::to_string(product.row.price));
    }
    if (visible)
        visible->isVisible = true;
}

void ClosetController::tryOn() {
    if (GameScene* scene = actualScene_)
        scene->applyZibuPersonalization(shown().row.product_id, shown().isDesired);
}

// The dir must be -1 or 1, as the wrap-around corrects a single step: with five products, 5 + 1 =
// 6 becomes 1 and 1 - 1 = 0 becomes 5.
void ClosetController::changeClothes(int dir) {
    if (!content || productList_.empty())
        return;
    playSound("buttonnav");
    // The sign turns the ring one way or the other with the arrow. Once the push is over, the
    // target goes back to the slow positive rest speed.
    targetSpeed_ = kArrowSpeed * dir;
    if (engine::Image* arrow = dir < 0 ? leftArrow.get() : rightArrow.get()) {
        const float side = dir < 0 ? -1.f : 1.f;
        // The left arrow is mirrored by a negative xScale, so the squeeze and the tween back must
        // keep the sign or the arrow would flip over.
        arrow->xScale = 0.5f * side;
        arrow->yScale = 0.5f;
        arrow->tween({.xScale = side, .yScale = 1}, kArrowPush, Ease::OutBack);
    }
    content->after(kArrowPush, [this] { targetSpeed_ = kRestSpeed; });
    actual_ += dir;
    if (actual_ < 1)
        actual_ = numProducts();
    else if (actual_ > numProducts())
        actual_ = 1;
    tryOn();
    update();
}

void ClosetController::tapAnimation() {
    engine::Group* group = button.group.get();
    if (!group)
        return;
    button.tapTweener.cancel();
    group->setScale(0.9f);
    button.tapTweener = group->tween({.scale = 1}, 200ms, Ease::OutBack);
}

// Works only in the Open state, so a tap during the buy show cannot start a second purchase.
void ClosetController::tapButtonFunction() {
    if (state_ != ClosetState::Open || productList_.empty())
        return;
    ClosetProduct& product = productList_[std::size_t(actual_ - 1)];
    if (product.isLocked || product.isEquiped)
        return;
    // Both paths below read unique_part without another check, including the work buy hands to
    // payFor.
    if (!product.row.unique_part)
        return;
    tapAnimation();
    if (!product.isOwned) {
        // The check takes the change in money, hence the minus sign, while payFor in buy takes the
        // price itself.
        if (!needs_.stats.checkIfEnoughMoney(-product.row.price))
            return;
        buy(product);
    } else {
        playSound("positive");
        needs_.items.equipItem(product.row.product_id, *product.row.unique_part);
    }
    // The flags are asked for again for the whole list, not set by hand on one product, so a piece
    // that gave up its place to the new one is shown correctly as well.
    for (ClosetProduct& entry : productList_)
        entry.isEquiped = entry.row.unique_part && needs_.items.checkIfUserEquipedProductByIDAndPart(
                                                       entry.row.product_id, *entry.row.unique_part);
    update();
}

void ClosetController::buy(ClosetProduct& product) {
    const CatalogRow& row = product.row;
    // The goods are handed over inside payFor's callback, and everything after it depends on the
    // result. The callback captures local variables by reference, so it must not be kept and run
    // after this method has returned. It also reads isDesired, which is cleared further down.
    const bool paid = needs_.stats.payFor(row.price, [&] {
        needs_.stats.addDeltaToStat(Need::Happiness, product.isDesired ? kHappinessDesired : kHappiness);
        needs_.items.addProduct(row.product_id, 1);
        needs_.items.equipItem(row.product_id, *row.unique_part);
    });
    if (!paid)
        return;
    needs_.hooks.logEvent("BuyClothing", {{"ClothingId", std::to_string(row.product_id)},
                                          {"ClothingPrice", std::to_string(row.price)}});
    playSound("buttonclosetbuy");
    product.isOwned = true;
    // The bonus counts once: later try-ons of this product are no longer marked as desired.
    product.isDesired = false;
    showAnimationOnBuy();
}

// Clears the controls off the screen and swings the two beams while the scene plays its part. Each
// piece moved here must be brought back in endBuyAnimation, which the timer on the layer calls
// after kShow.
void ClosetController::showAnimationOnBuy() {
    if (!content)
        return;
    state_ = ClosetState::BuyShow;
    targetSpeed_ = kShowSpeed;
    const float halfW = halfWidth();
    const float halfH = halfHeight();

    // Each beam jumps to 130 degrees, then swings to 170, back to 130 and to 170 again. The delays
    // chain the legs: the left beam's start at 200, 1200 and 2200ms, and the right beam follows
    // 200ms later with its sign reversed.
    auto sweep = [](engine::Image& spot, float side, engine::Duration fadeIn, engine::Duration first) {
        spot.rotation = side * kSpotShow;
        spot.tween({.alpha = kSpotAlpha}, fadeIn, Ease::InOutQuad);
        spot.tween({.rotation = side * kSpotRest}, 1000ms, eased(Ease::InOutQuad, first));
        spot.tween({.rotation = side * kSpotShow}, 1000ms, eased(Ease::InOutQuad, first + 1000ms));
        return spot.tween({.rotation = side * kSpotRest}, 1000ms, eased(Ease::InOutQuad, first + 2000ms));
    };
    sweep(*leftSpot, 1, 200ms, 200ms);
    sweep(*rightSpot, -1, 400ms, 400ms);

    leftArrow->tween({.x = -halfW - kArrowOut}, 300ms, Ease::InBack);
    rightArrow->tween({.x = halfW + kArrowOut}, 300ms, Ease::InBack);
    navigationLabel->tween({.y = halfH + 40, .alpha = 0}, 400ms, Ease::OutExpo);
    // The bar's centre goes a full bar height below the bottom edge, so its top edge ends 37.5
    // points off the screen, taking the back button with it.
    lowerbarGroup->tween({.y = halfH + kBarHeight}, 400ms, Ease::InQuint);
    // The tap that led here has just started its own scale tween, which must be cancelled before
    // this one takes over.
    button.tapTweener.cancel();
    button.group->setScale(0.8f);
    button.tapTweener = button.group->tween({.scale = 1}, 250ms, Ease::OutBack);

    if (actualScene_)
        actualScene_->buySomethingInCloset();
    button.tapListener->isHitTestable = false;
    // On the layer, so that a closet closed meanwhile never ends a show.
    content->after(kShow, [this] { endBuyAnimation(); });
}

// Sends every piece back to the place given by the same functions that positioned it in
// buildLayer, so a change of layout there needs no change here. The button takes taps again as
// soon as the return begins, not when it ends.
void ClosetController::endBuyAnimation() {
    if (!content)
        return;
    targetSpeed_ = kRestSpeed;
    leftSpot->tween({.rotation = kSpotRest, .alpha = 0}, 250ms, Ease::OutQuint);
    rightSpot->tween({.rotation = -kSpotRest, .alpha = 0}, 250ms, Ease::OutQuint);
    leftArrow->tween({.x = -arrowX()}, 250ms, Ease::OutBack);
    rightArrow->tween({.x = arrowX()}, 250ms, Ease::OutBack);
    navigationLabel->tween({.y = counterY(), .alpha = 1}, 400ms, Ease::OutQuad);
    lowerbarGroup->tween({.y = lowerBarY()}, 400ms, Ease::OutExpo);
    button.tapListener->isHitTestable = true;
    state_ = ClosetState::Open;
    if (actualScene_)
        actualScene_->endBuySomethingInCloset();
}

// Returning true marks the tap as handled, even when nothing is open. The scene is told first,
// with no product named so that the try-on is dropped, and the layer is removed last.
bool ClosetController::closeCloset() {
    if (!content)
        return true;
    GameScene* scene = actualScene_;
    if (scene) {
        scene->applyZibuPersonalization();
        scene->hideCloset();
    }
    removeCloset();
    return true;
}

} // namespace game

#include "game/home/topbar/TopBarView.h"

#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/home/topbar/TopBarTexts.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSheet = "homesocialcommonatlas";
constexpr const char* kGlobal = "globalatlas";

// The bar sits this far below the top of the content; the strip is 64 points high and unfolds to 390.
constexpr float kBarY = 27;
constexpr float kStripWidth = 384;
constexpr float kFoldedHeight = 64;
constexpr float kUnfoldedHeight = 390;
constexpr float kUnfoldedCentre = 163;
constexpr float kShadowFolded = 42.5f;
constexpr float kShadowUnfolded = 368.25f;
constexpr float kPanelHidden = -390;
constexpr auto kFoldTime = 300ms;

constexpr engine::Point kMoneyButton{-126, 2};
constexpr float kFirstBarX = -116;
constexpr float kPhoneMiddleX = 160;
constexpr float kBarsApart = 50;
constexpr float kBarsY = 23;
constexpr engine::Size kBar{42, 10};

// Where a flying coin lands: on the balance.
/// How far below the bar's origin a flying coin lands, in the balance.
constexpr float kCoinLandingY = 30;
constexpr float kCoinSize = 23;

constexpr engine::Color kStripBlue = engine::Color::rgb(0.66f, 0.87f, 0.98f);
constexpr engine::Color kBarBacking = engine::Color::rgb(0.04f, 0.33f, 0.55f);
// A bar that is almost empty shows little of its colour, so its backing warns as well.
constexpr engine::Color kLowBarBacking = engine::Color::rgb(0.55f, 0.1f, 0.12f);
constexpr engine::Color kBandColors[] = {
    engine::Color::rgb(0.93f, 0.25f, 0.2f), // red
    engine::Color::rgb(1.f, 0.78f, 0.12f),  // yellow
    engine::Color::rgb(0.42f, 0.8f, 0.18f), // green
};

void paint(engine::Painted& shape, engine::Color color, float opacity = 1) {
    shape.setFillColor(color.r, color.g, color.b, opacity);
}

} // namespace

TopBarView::TopBarView(engine::Runtime& runtime, ClassManager& classes, TopBarClass& module)
    : Group(runtime), classes_(classes), module_(module) {}

TopBarView& TopBarView::init() {
    const auto& screen = classes_.get<CustomFramework>();
    buildStrip();
    buildNeedBars();
    buildMoneyButton();
    buildPanel();
    floatingCoinGroup_ = add<engine::Group>();
    setPosition(screen.middleX, kBarY);
    return *this;
}

void TopBarView::buildStrip() {
    const auto& screen = classes_.get<CustomFramework>();
    auto& sheets = classes_.get<GUIKit>().sheets();

    // Under the unfolded panel, a dim cover over the rest of the screen: a tap on it folds the panel.
    auto& black = add<engine::Rectangle>(kStripWidth, 512);
    black.y = screen.middleY;
    paint(black, engine::Color::rgb(0, 0, 0), 0.3f);
    black.alpha = 0;
    // While it can still be hit it takes the tap too, even once the touch has begun the fold, so that the
    // finger that folds the panel presses nothing under it.
    const auto foldOnTouch = [this] {
        if (!isFolded_)
            fold();
        return true;
    };
    black.onTap([foldOnTouch](const engine::Tap&) { return foldOnTouch(); });
    black.onTouch([foldOnTouch](const engine::Touch& touch) {
        return touch.phase == engine::TouchPhase::Began ? foldOnTouch() : true;
    });
    blackBackground_ = black;

    // The strip takes every touch, so that nothing under it is dragged; a tap unfolds it.
    auto& blue = add<engine::Rectangle>(kStripWidth, kFoldedHeight);
    paint(blue, kStripBlue);
    blue.onTap([this](const engine::Tap&) {
        if (isFolded_)
            unfold();
        return true;
    });
    blue.onTouch([](const engine::Touch&) { return true; });
    blueBackground_ = blue;

    auto& strip = add<engine::Image>(sheets.frame(kSheet, "top_bar_1"), kStripWidth, 54);
    strip.setAnchor(0.5f, 0);
    strip.y = -kBarY;
    auto& lines = add<engine::Image>(sheets.frame(kSheet, "top_bar_3"), kStripWidth, kFoldedHeight);
    lines.alpha = 0;
    linesBackground_ = lines;
    auto& shade = add<engine::Image>(sheets.frame(kSheet, "top_bar_2"), kStripWidth, 23);
    shade.y = kShadowFolded;
    shadow_ = shade;
}

float TopBarView::sideSpread() const {
    // A screen wider than the phone's keeps the money at its left edge and the bars at its right one.
    return classes_.get<CustomFramework>().middleX - kPhoneMiddleX;
}

void TopBarView::buildNeedBars() {
    auto& sheets = classes_.get<GUIKit>().sheets();
    auto& bars = add<engine::Group>();
    barsGroup_ = bars;
    for (std::size_t i = 0; i < kNeedOrder.size(); ++i) {
        auto& group = bars.add<engine::Group>();
        group.name = std::string(needName(kNeedOrder[i]));
        group.setPosition(kFirstBarX + kBarsApart * float(i + 1) + sideSpread(), kBarsY);

        auto& icon = group.add<engine::Image>(sheets.frame(kSheet, "status" + std::to_string(i + 1)), 47, 47);
        icon.y = -24;
        auto& backing = group.add<engine::Rectangle>(kBar.width, kBar.height, 3);
        paint(backing, kBarBacking);
        auto& fill = group.add<engine::Rectangle>(kBar.width, kBar.height, 3);
        fill.setAnchor(0, 0.5f);
        fill.x = -kBar.width / 2;
        paint(fill, kBandColors[int(NeedBand::Green)]);
        group.add<engine::Image>(sheets.frame(kSheet, "progress"), 48, 15);
        bars_[index(kNeedOrder[i])] = {group, backing, fill};
    }
}

void TopBarView::buildMoneyButton() {
    auto& kit = classes_.get<GUIKit>();
    auto& button = kit.buttons().newEmptyButton(*this);
    button.setPosition(kMoneyButton.x - sideSpread(), kMoneyButton.y);
    button.add<engine::Image>(kit.sheets().frame(kSheet, "coins_button"), 64, 49);
    auto& coin = button.add<engine::Image>(kit.sheets().frame(kGlobal, "coin"), 33, 33);
    coin.setPosition(-4, -7);
    coinImage_ = coin;
    auto& plus = button.add<engine::Image>(kit.sheets().frame(kGlobal, "plus"), 20, 20);
    plus.setPosition(18, -13);
    auto& money =
        kit.newTwoLayerLabel(button, {.text = "0", .fontSize = 16, .color = ColorList::boldBlueText});
    money.y = 13;
    moneyText_ = money;
    button.onTap = [this](KitButton&) { classes_.sendEvent("buyCoins"); };
    moneyButton_ = button;
}

void TopBarView::updateView() {
    const auto& stats = classes_.get<GlobalData>().userStats;
    for (const Need need : kNeedOrder) {
        const auto& parts = bars_[index(need)];
        const int value = stats[need];
        const NeedBand band = needBand(value);
        // The width, not the scale, shortens the bar: a squeezed rounded shape would smear its edges.
        parts.fill->setWidth(kBar.width * needBarScale(value));
        paint(*parts.fill, kBandColors[int(band)]);
        paint(*parts.backing, band == NeedBand::Red ? kLowBarBacking : kBarBacking);
    }
}

const std::string& TopBarView::balance() const {
    return moneyText_->text();
}

void TopBarView::updateMoney(bool animate) {
    moneyText_->setText(balanceText(classes_.get<GlobalData>().userData.money));
    if (!animate)
        return;
    classes_.get<SoundManager>().playSound("coin");
    coinImage_->cancelTweens();
    coinImage_->setScale(1.3f);
    coinImage_->tween({.scale = 1}, 500ms, engine::Ease::OutElastic);
}

void TopBarView::newFloatingCoinFromPosXAndPosY(std::int64_t amount, float fromX, float fromY) {
    auto& coin = floatingCoinGroup_->add<engine::Image>(
        classes_.get<GUIKit>().sheets().frame(kGlobal, "coin"), kCoinSize, kCoinSize);
    // The point is the scene's; the coin lives in the bar's frame.
    coin.setPosition(fromX - x, fromY - y);
    coin.tween({.x = moneyButton_->x}, TopBarClass::kCoinFlight, engine::Ease::OutQuad);
    coin.tween({.y = kCoinLandingY}, TopBarClass::kCoinFlight, engine::Ease::InQuad).then([&coin] {
        coin.removeSelf();
    });
    flyingCoin_ = coin;
    module_.creditOnLanding(amount);
}

void TopBarView::unfold() {
    if (!isFolded_)
        return;
    classes_.get<GameHooks>().sendEvent(events::MissionEvent,
                                        MissionEventParams{.action = "taptopbar", .amount = 1});
    classes_.get<SoundManager>().playSound("open");
    isFolded_ = false;

    // Every unfold opens on the status page.
    const auto& screen = classes_.get<CustomFramework>();
    showingStatus_ = true;
    showPageIcon();
    statusGroup_->x = 0;
    settingsGroup_->x = screen.left;
    refreshPanel();
    movePieces(true);
}

void TopBarView::fold() {
    if (isFolded_)
        return;
    classes_.get<SoundManager>().playSound("close");
    isFolded_ = true;
    movePieces(false);
}

void TopBarView::movePieces(bool unfolded) {
    const engine::TweenOptions eased{.ease = engine::Ease::OutExpo};
    const float shown = unfolded ? 1.f : 0.f;
    detailsGroup_->tween({.y = unfolded ? 0 : kPanelHidden, .alpha = shown}, kFoldTime, eased);
    moneyButton_->tween({.alpha = 1 - shown}, kFoldTime, eased);
    barsGroup_->tween({.alpha = 1 - shown}, kFoldTime, eased);
    const float centre = unfolded ? kUnfoldedCentre : 0;
    const float height = unfolded ? kUnfoldedHeight : kFoldedHeight;
    blueBackground_->tween({.y = centre, .height = height}, kFoldTime, eased);
    linesBackground_->tween({.y = centre, .alpha = shown, .height = height}, kFoldTime, eased);
    shadow_->tween({.y = unfolded ? kShadowUnfolded : kShadowFolded}, kFoldTime, eased);
    blackBackground_->tween({.alpha = shown}, kFoldTime, eased);
}

} // namespace game

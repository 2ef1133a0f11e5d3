/*
 * Puts together green button plates, price tags and market row plates from frames of the global
 * sheet. Each class adds its pictures in its constructor's initialiser list, so the order in which
 * the header declares the members decides what lies on top. The builder's methods only add these
 * groups to a parent, which then owns them, and return references for further decoration.
 */
#include "game/gui/builders/GUIButtonBuilder.h"

#include "game/gui/ColorList.h"

namespace game {

namespace {
constexpr float kCapWidth = 21;
constexpr float kLabelHeight = 41;
constexpr float kTagWidth = 83;
constexpr float kTagHeight = 25;
constexpr float kPriceSize = 16;
/// Where the coin drawn on the green tag begins, from the tag's centre, and the room left before it.
constexpr float kTagCoinLeft = 26.75f;
constexpr float kDigitsBeforeCoin = 4.5f;
// Half of a row plate: two of them side by side make 256 points.
constexpr float kRowHalf = 128;

engine::Image& addFrame(engine::Group& parent, Sheets& sheets, std::string_view name, float width,
                        float height, float x = 0) {
    auto& image = parent.add<engine::Image>(sheets.frame("globalatlas", name), width, height);
    image.x = x;
    return image;
}

// Flips the picture about its own centre, so its x stays valid, and hands the same image back for
// use inside an initialiser list.
engine::Image& mirrored(engine::Image& image) {
    image.xScale = -1;
    return image;
}

// Store prices are centred one point right of the tag's middle. Coin prices have their box centred
// at 26.75 - 4.5 - 120 = -97.75, which puts its right edge at 22.25, 4.5 points before the coin,
// however many digits there are.
BitmapText& addPrice(GUIKit& kit, engine::Group& tag, PriceLabel::Kind kind, const std::string& price) {
    if (kind == PriceLabel::Kind::RealMoney)
        return kit.newBitmapText(
            tag, {.font = std::string(regularFont), .fontSize = kPriceSize, .text = price, .x = 1, .y = -2});
    // Right-aligned in the 240 box, so that its lines end a little before the tag's coin.
    auto& coins = kit.newBitmapText(tag, {.font = std::string(regularFont),
                                          .fontSize = kPriceSize,
                                          .align = TextAlign::Right,
                                          .text = price,
                                          .x = kTagCoinLeft - kDigitsBeforeCoin - 120,
                                          .y = -2});
    coins.setFillColor(ColorList::boldGreenText.r, ColorList::boldGreenText.g, ColorList::boldGreenText.b);
    return coins;
}

} // namespace

// The group must be declared before the three parts, which are added to it. For a width of 100 the
// caps are centred at -60.5 and 60.5 and touch the bar at -50 and 50, so the whole plate is 142
// wide: the width given leaves out the caps.
BigButtonBackground::BigButtonBackground(engine::Runtime& runtime, Sheets& sheets, float width)
    : Group(runtime), backgroundGroup(add<engine::Group>()),
      leftPart(addFrame(backgroundGroup, sheets, "label_green_corner", kCapWidth, kLabelHeight,
                        -(kCapWidth / 2 + width / 2))),
      centerPart(addFrame(backgroundGroup, sheets, "label_green", width, kLabelHeight)),
      rightPart(mirrored(addFrame(backgroundGroup, sheets, "label_green_corner", kCapWidth, kLabelHeight,
                                  kCapWidth / 2 + width / 2))) {}

// The tag picture comes before the price, which would otherwise be hidden under it.
PriceLabel::PriceLabel(engine::Runtime& runtime, GUIKit& kit, Kind kind, const std::string& price)
    : Group(runtime),
      background(addFrame(*this, kit.sheets(), kind == Kind::RealMoney ? "store_orange" : "store_green",
                          kTagWidth, kTagHeight)),
      priceLabel(addPrice(kit, *this, kind, price)) {}

// One half picture is used twice, centred at -64 and, mirrored, at 64, so the halves meet at 0.
// The size picks both the frame and the height, 40 or 64; the two must change together.
MarketButtonFrame::MarketButtonFrame(engine::Runtime& runtime, Sheets& sheets, MarketFrameSize size)
    : Group(runtime),
      backGroundLeft(addFrame(*this, sheets, size == MarketFrameSize::Small ? "category" : "subcategory",
                              kRowHalf, size == MarketFrameSize::Small ? 40 : 64, -kRowHalf / 2)),
      backGroundRight(
          mirrored(addFrame(*this, sheets, size == MarketFrameSize::Small ? "category" : "subcategory",
                            kRowHalf, size == MarketFrameSize::Small ? 40 : 64, kRowHalf / 2))) {
    // On a small frame divImage stays null, so callers must test it before use.
    if (size == MarketFrameSize::Large)
        divImage = &addFrame(*this, sheets, "div_blue", 2, 52, -68);
}

BigButtonBackground& GUIButtonBuilder::newBigButtonOfColorWithTextOfSize(engine::Group& parent,
                                                                         float width) const {
    return parent.add<BigButtonBackground>(kit_.sheets(), width);
}

// The number becomes text here, while a store price below is shown exactly as it is passed in.
PriceLabel& GUIButtonBuilder::newVirtualCoinsLabelWithAmount(engine::Group& parent, double amount) const {
    return parent.add<PriceLabel>(kit_, PriceLabel::Kind::VirtualCoins, numberText(amount));
}

PriceLabel& GUIButtonBuilder::newRealMoneyLabelWithAmount(engine::Group& parent,
                                                          const std::string& price) const {
    return parent.add<PriceLabel>(kit_, PriceLabel::Kind::RealMoney, price);
}

MarketButtonFrame& GUIButtonBuilder::newMarketButtonFrameOfSizeAndColor(engine::Group& parent,
                                                                        MarketFrameSize size) const {
    return parent.add<MarketButtonFrame>(kit_.sheets(), size);
}

} // namespace game

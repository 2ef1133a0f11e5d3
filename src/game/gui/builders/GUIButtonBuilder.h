// The plates behind bigger buttons and market rows, and the price tags for coins and store prices. They
// draw only; callers add the labels, icons and tap handling.
#pragma once

#include "engine/display/Shapes.h"
#include "game/gui/GUIKit.h"

#include <string>

namespace game {

/// The wide green label behind a big button: a bar `width` long between two round caps.
class BigButtonBackground : public engine::Group {
public:
    BigButtonBackground(engine::Runtime& runtime, Sheets& sheets, float width);

    engine::Group& backgroundGroup;
    engine::Image& leftPart;
    engine::Image& centerPart;
    engine::Image& rightPart;
};

/// A price tag: the tag picture, 83 by 25, with the price on it.
class PriceLabel : public engine::Group {
public:
    enum class Kind { VirtualCoins, RealMoney };
    PriceLabel(engine::Runtime& runtime, GUIKit& kit, Kind kind, const std::string& price);

    engine::Image& background;
    BitmapText& priceLabel;
};

/// The plate of a market or stock row: a one-line category row, or a product row with a divider.
enum class MarketFrameSize { Small, Large };

class MarketButtonFrame : public engine::Group {
public:
    MarketButtonFrame(engine::Runtime& runtime, Sheets& sheets, MarketFrameSize size);

    engine::Image& backGroundLeft;
    engine::Image& backGroundRight;
    /// Only on the large frame.
    engine::Image* divImage = nullptr;
};

class GUIButtonBuilder {
public:
    explicit GUIButtonBuilder(GUIKit& kit) : kit_(kit) {}

    /// The plate is green whatever the button says; callers add its labels and price tag.
    BigButtonBackground& newBigButtonOfColorWithTextOfSize(engine::Group& parent, float width) const;
    /// A coin price, right-aligned so that it ends near the tag's coin.
    PriceLabel& newVirtualCoinsLabelWithAmount(engine::Group& parent, double amount) const;
    /// A store price text such as "$0.99", centred on an orange tag.
    PriceLabel& newRealMoneyLabelWithAmount(engine::Group& parent, const std::string& price) const;
    MarketButtonFrame& newMarketButtonFrameOfSizeAndColor(engine::Group& parent, MarketFrameSize size) const;

private:
    GUIKit& kit_;
};

} // namespace game

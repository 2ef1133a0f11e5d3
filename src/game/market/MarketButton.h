// The rows of the market's pages. A category row names a category, tells whether the player's level opens
// it and, tapped, opens its page. A product row shows one product (its name, its picture in its colour,
// what it does, its price, its lock, its equip tag or tick) and sells it: a food or a potion one unit a
// press, a house item bought and put in place at once or put in place when owned, a garment tried on in
// the closet.
#pragma once

#include "game/core/ClassManager.h"
#include "game/data/Catalog.h"
#include "game/gui/BitmapText.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/kit/KitButton.h"
#include "game/market/MarketHierarchy.h"

#include <string>
#include <vector>

namespace game {

class MarketPopup;

/// The need symbols of the bitmap fonts, by need.
std::string_view needGlyph(Need need);
/// What a consumable does, as its row's subtitle: each need's symbol with its change, or `allStats` for a
/// need filled to 100, or "Exp +" and the experience; these two replace what came before them.
std::string effectsSubtitle(const std::vector<Effect>& effects, const std::string& allStats);
/// The flat blue a locked product or category is drawn in.
engine::ColorMatrix lockSilhouette();

class MarketCategoryRow : public engine::Group {
public:
    MarketCategoryRow(engine::Runtime& runtime, ClassManager& classes, MarketPopup& window,
                      const MarketEntry& entry);

    const MarketEntry properties;
    /// The lowest level among the category's products above the player's, 1000 when there is none.
    int minLevel = 1000;
    bool isLocked = true;
    MarketButtonFrame& bg;
    engine::Image& icon;
    BitmapText& textLabel;
    BitmapText* level_reqLabel = nullptr;
    engine::Image& arrowImg;

    /// Opens the category's page.
    bool onTapCategory();

private:
    ClassManager& classes_;
    MarketPopup& window_;
};

class MarketProductRow : public KitButton {
public:
    MarketProductRow(engine::Runtime& runtime, ClassManager& classes, const CatalogRow& product);

    CatalogRow properties;
    bool isLocked = false;
    bool isOwned = false;
    bool isEquiped = false;

    MarketButtonFrame& bg;
    /// The picture: `frame` over `base`, when there is a base.
    engine::Group& icon;
    TwoLayerLabel& titleGroup;
    BitmapText& subtitleLabel;
    /// The "+1" of a purchase, over the picture.
    TwoLayerLabel& feedbackLabel;
    engine::Image* base = nullptr;
    engine::Image* frame = nullptr;
    engine::Group* priceGroup = nullptr;
    engine::Group* equipGroup = nullptr;
    BitmapText* equipLabel = nullptr;
    engine::Image* equipedIcon = nullptr;
    engine::Image* lockedIcon = nullptr;

    /// Shows the price, the equip tag or the tick as ownership and the slot now stand.
    void update();
    void tapAnimation();
    void onTapConsumible();
    void onTapEquipable();

private:
    void buildIcon();
    void showFeedback();
    /// Every product row of this row's page updates.
    void updatePage();

    ClassManager& classes_;
    engine::TweenHandle pressTween_;
};

} // namespace game

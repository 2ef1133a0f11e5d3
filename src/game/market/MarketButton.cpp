/*
 * Builds the two kinds of row that market pages are made of and carries out what a tap on them
 * does. Both constructors compare the catalog's level requirements with the player's level, and a
 * locked row gets no tap action. An open category row writes its name into the window and has it
 * load again, while an open product row pays through StatsController, changes ItemController and
 * then refreshes what it shows. Equipping also affects the neighbours, so the product rows under
 * the same parent are updated together. Ownership is read once at construction and kept in the
 * row, whereas the equipped state is asked for again at each update.
 */
#include "game/market/MarketButton.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/market/LabelOnLightRow.h"
#include "game/market/MarketPopup.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

namespace game {
namespace {
using namespace std::chrono_literals;

constexpr std::string_view kGlobalAtlas = "globalatlas";
constexpr std::string_view kHomeAtlas = "homesocialcommonatlas";
constexpr std::string_view kItemsFolder = "assets/graphics/shop/items/";
constexpr std::string_view kWallpapers = "houseStuff/wallpapers";
constexpr engine::Color kLockBlue = engine::Color::rgb(0, 158.f / 255, 215.f / 255);

// A category row: 256 by 40.
constexpr float kCategoryIconX = -104;
// Pictures are placed by their middle, so this one at -104 spans -124 to -84 and leaves 6 units
// before the label's left edge at -78.
constexpr float kCategoryIconSize = 40;
constexpr float kLabelWidth = 200;
constexpr float kCategoryLabelLeft = -78;
constexpr float kArrowX = 110;

// A product row: 256 by 64, the picture left of the divider.
constexpr float kProductIconX = -98;
constexpr float kProductIconSize = 48;
constexpr float kTextLeft = -60;
constexpr float kTitleY = -12;
constexpr float kSubtitleY = 13;
constexpr float kTagX = 78;
constexpr float kTagY = 13;
// Used for the subtitle's room as well as the tag: the tag's left edge is 78 - 41.5 = 36.5, and
// with a gap of 4 the subtitle may run from -60 to 32.5, which is 92.5 units. Widening the tag
// narrows the subtitle.
constexpr float kTagWidth = 83;
constexpr float kTagHeight = 25;
constexpr float kTickX = 104;
constexpr float kTickY = -10;
constexpr float kMarkSize = 32;
constexpr float kSubtitleSize = 14;
/// The subtitle keeps to the room between the text's left edge and the price tag.
constexpr float kSubtitleRoom = kTagX - kTagWidth / 2 - kTextLeft - 4;

constexpr float kPressScale = 0.9f;
constexpr engine::Duration kPressTime = 200ms;
constexpr std::string_view kFeedbackTag = "feedbackTweener";
constexpr float kFeedbackRise = 20;

void colour(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

/// A text left-aligned from `left` in a box `width` wide.
BitmapText& leftText(GUIKit& kit, engine::Group& parent, const std::string& text, float size, float left,
                     float y, engine::Color color, float width = kLabelWidth) {
    // The x handed over is the middle of the box, not its left edge: with left -60 and width 200
    // the box is centred on 40. The title of a product row, which is not made here, repeats the
    // same sum.
    auto& made = kit.newBitmapText(parent, {.font = std::string(regularFont),
                                            .fontSize = size,
                                            .width = width,
                                            .align = TextAlign::Left,
                                            .text = text,
                                            .x = left + width / 2,
                                            .y = y});
    colour(made, color);
    return made;
}

std::string number(double value) {
    return numberText(value);
}

/// A subtitle too long for its room, as some languages write "all needs full", is drawn smaller.
void setSubtitle(BitmapText& label, const std::string& text) {
    // The full size is put back before measuring, since a label shrunk by an earlier call would
    // otherwise be measured at its smaller size. A text 185 wide at size 14 has twice the room of
    // 92.5 and is drawn at size 7.
    label.setFontSize(kSubtitleSize);
    label.setText(text);
    if (label.width() > kSubtitleRoom)
        label.setFontSize(kSubtitleSize * kSubtitleRoom / label.width());
    label.isVisible = true;
}

} // namespace

// The switch has no default, so a compiler can warn when a new need has no symbol. A value outside
// the listed ones falls through to the empty text.
std::string_view needGlyph(Need need) {
    switch (need) {
    case Need::Health: return "\u2665";
    case Need::Food: return "\uF8FF";
    case Need::Energy: return "\u2607";
    case Need::Happiness: return "\u2323";
    case Need::Social: return "\u2749";
    }
    return "";
}

// Effects are read in list order, and that order matters: experience and a change of exactly 100
// assign the text, while other changes append to it. Food +10 followed by energy -5 gives two
// symbols with their changes, each followed by a space. A change of 0 adds nothing, and an empty
// list gives an empty text.
std::string effectsSubtitle(const std::vector<Effect>& effects, const std::string& allStats) {
    std::string text;
    for (const Effect& effect : effects) {
        if (!effect.need) {
            text = "Exp +" + number(effect.amount);
        } else if (effect.amount == 100) {
            text = allStats;
        } else if (effect.amount > 0) {
            // The plus sign is written here for gains only; the branch for losses hands the
            // negative amount to number as it is.
            text += std::string(needGlyph(*effect.need)) + "+" + number(effect.amount) + " ";
        } else if (effect.amount < 0) {
            text += std::string(needGlyph(*effect.need)) + number(effect.amount) + " ";
        }
    }
    return text;
}

// Both ends of the duotone are the same blue, so dark and light parts of a picture come out alike
// and only its outline tells what it is.
engine::ColorMatrix lockSilhouette() {
    return engine::ColorMatrix::duotone(kLockBlue, kLockBlue);
}

// ---- Category rows ----

MarketCategoryRow::MarketCategoryRow(engine::Runtime& runtime, ClassManager& classes, MarketPopup& window,
                                     const MarketEntry& entry)
    : Group(runtime), properties(entry),
      bg(classes.get<GUIButtonBuilder>().newMarketButtonFrameOfSizeAndColor(*this, MarketFrameSize::Small)),
      icon(
          add<engine::Image>(classes.get<GUIKit>().sheets().picture(MarketHierarchy::iconFile(entry.imgFile)),
                             kCategoryIconSize, kCategoryIconSize)),
      textLabel(leftText(classes.get<GUIKit>(), *this,
                         classes.get<UserText>().translate(entry.subcategoryName), 18, kCategoryLabelLeft, -1,
                         ColorList::boldBlueText)),
      arrowImg(add<engine::Image>(classes.get<GUIKit>().sheets().frame(kGlobalAtlas, "arrow"), 12, 19)),
      classes_(classes), window_(window) {
    icon.x = kCategoryIconX;
    arrowImg.x = kArrowX;

    // An entry with a page of its own is open at any level; its products are not looked at here,
    // and the rows of the next page decide for themselves.
    if (MarketHierarchy::isCategory(entry.subcategoryName)) {
        isLocked = false;
    } else {
        const int level = classes.get<GlobalData>().userData.expLevel;
        // One product within the player's level, or without a requirement, is enough to open the
        // row. At level 5, requirements of 8 and 12 keep it locked with minLevel 8, and a third
        // product requiring 5 opens it. With no products at all the row stays locked and minLevel
        // keeps its starting 1000.
        for (const CatalogRow& product :
             classes.get<ItemController>().getProductsCatalogByCategory(entry.subcategoryName)) {
            if (!product.level_req || *product.level_req <= level)
                isLocked = false;
            else if (*product.level_req < minLevel)
                minLevel = *product.level_req;
        }
    }

    if (isLocked) {
        textLabel.isVisible = false;
        arrowImg.isVisible = false;
        level_reqLabel = &leftText(classes.get<GUIKit>(), *this,
                                   classes.get<UserText>().translate("LevelRequired", {number(minLevel)}), 18,
                                   kCategoryLabelLeft, -1, ColorList::normalBlueText);
        icon.filter = lockSilhouette();
        // Leaving here keeps onTap from being registered, which is what makes a locked category
        // ignore taps.
        return;
    }
    onTap([this](const engine::Tap&) { return onTapCategory(); });
}

bool MarketCategoryRow::onTapCategory() {
    classes_.get<SoundManager>().playSound("button");
    // loadButtons takes no argument, so the category has to be set in the window before the call.
    window_.category = std::string(properties.subcategoryName);
    window_.loadButtons();
    return true;
}

// ---- Product rows ----

MarketProductRow::MarketProductRow(engine::Runtime& runtime, ClassManager& classes, const CatalogRow& product)
    : KitButton(runtime, classes.get<GUIKit>().buttons()), properties(product),
      bg(classes.get<GUIButtonBuilder>().newMarketButtonFrameOfSizeAndColor(*this, MarketFrameSize::Large)),
      icon(add<engine::Group>()),
      titleGroup(classes.get<GUIKit>().newTwoLayerLabel(*this, {.fontSize = 18,
                                                                .color = ColorList::boldBlueText,
                                                                .width = kLabelWidth,
                                                                .align = TextAlign::Left})),
      subtitleLabel(leftText(classes.get<GUIKit>(), *this, "", kSubtitleSize, kTextLeft, kSubtitleY,
                             ColorList::normalBlueText)),
      feedbackLabel(classes.get<GUIKit>().newTwoLayerLabel(
          *this, {.text = "+1", .fontSize = 18, .color = ColorList::boldBlueText, .width = 60})),
      classes_(classes) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    const int level = classes.get<GlobalData>().userData.expLevel;
    // A product without a requirement is not locked, and one requiring exactly the player's level
    // is open. Because a locked row is sure to hold a level_req, the lock subtitle below reads it
    // without a further check.
    isLocked = properties.level_req && *properties.level_req > level;

    const bool clothes = properties.store_id == StoreId::Clothes;
    const bool named = clothes || (properties.store_id == StoreId::HouseStuff && properties.color);
    readsOnLightRow(titleGroup);
    readsOnLightRow(feedbackLabel);
    // Garments and coloured house items go by the name of their colour; a garment without a colour
    // falls back to the product name. A coloured product from another store keeps its product
    // name.
    titleGroup.setText(
        texts.translate(named && properties.color ? properties.color->name : properties.product_name));
    titleGroup.setPosition(kTextLeft + kLabelWidth / 2, kTitleY);
    subtitleLabel.isVisible = false;

    icon.x = kProductIconX;
    // Has to run before the lock is applied, as it sets base and frame, which the lock recolours.
    buildIcon();
    feedbackLabel.setPosition(kProductIconX, 0);
    feedbackLabel.alpha = 0;

    if (!isLocked) {
        auto& price =
            classes.get<GUIButtonBuilder>().newVirtualCoinsLabelWithAmount(*this, double(properties.price));
        price.setPosition(kTagX, kTagY);
        price.priceLabel.setFontSize(15);
        colour(price.priceLabel, ColorList::virtualMoneyPrice);
        priceGroup = &price;
        if (!properties.effects_ifconsum.empty())
            setSubtitle(subtitleLabel,
                        effectsSubtitle(properties.effects_ifconsum, texts.translate("allstats")));
    }

    if (!properties.is_consumible) {
        auto& tag = add<engine::Group>();
        // The tag takes the same place as the price, so update has to show at most one of the two.
        tag.setPosition(kTagX, kTagY);
        tag.add<engine::Image>(kit.sheets().frame(kGlobalAtlas, "store_blue"), kTagWidth, kTagHeight);
        auto& label = kit.newBitmapText(tag, {.font = std::string(regularFont),
                                              .fontSize = 16,
                                              .width = kTagWidth,
                                              .text = texts.translate(clothes ? "seeincloset" : "equip"),
                                              .y = -2});
        equipGroup = &tag;
        equipLabel = &label;
        auto& tick = add<engine::Image>(kit.sheets().frame(kHomeAtlas, "equiped"), kMarkSize, kMarkSize);
        tick.setPosition(kTickX, kTickY);
        equipedIcon = &tick;
        isOwned = classes.get<ItemController>().checkIfUserOwnsProduct(properties.product_id);
    }

    if (isLocked) {
        setSubtitle(subtitleLabel, texts.translate("Level") + " " + number(*properties.level_req));
        auto& lock = add<engine::Image>(kit.sheets().frame(kHomeAtlas, "lock"), kMarkSize, kMarkSize);
        lock.setPosition(kTickX, kTickY);
        lockedIcon = &lock;
        if (!clothes) {
            for (engine::Image* part : {base, frame}) {
                if (!part)
                    continue;
                // Opaque white replaces the tint and opacity that buildIcon gave the frame, so the
                // colour's own opacity does not weaken the silhouette. Locked garments skip this
                // and keep their colour.
                part->fill = engine::Color::white();
                part->fillAlpha = 1;
                part->filter = lockSilhouette();
            }
        }
    } else {
        nowTap = [this](KitButton&) {
            if (properties.is_consumible)
                onTapConsumible();
            else
                onTapEquipable();
        };
    }
    // Comes last because update reads the groups, the ownership and the lock set above; until then
    // tag, tick and price are all still showing.
    update();
}

// Picks the picture by what the product row holds: garments share one base and frame from the
// atlas, a folder without a file name, or the wallpaper folder, has its own base.png and
// frame.png, and a named file gives a frame alone. With neither folder nor file both pointers stay
// null. Only the frame is tinted, so the base keeps its own colours.
void MarketProductRow::buildIcon() {
    auto& sheets = classes_.get<GUIKit>().sheets();
    const std::string folder = std::string(kItemsFolder) + properties.img_folder + "/";
    auto picture = [&](const engine::Picture& drawn) -> engine::Image& {
        return icon.add<engine::Image>(drawn, kProductIconSize, kProductIconSize);
    };
    if (properties.store_id == StoreId::Clothes) {
        base = &picture(sheets.frame(kHomeAtlas, "color_base"));
        frame = &picture(sheets.frame(kHomeAtlas, "color_frame"));
    } else if ((!properties.img_folder.empty() && !properties.img_file) ||
               properties.img_folder == kWallpapers) {
        base = &picture(sheets.picture(folder + "base.png"));
        frame = &picture(sheets.picture(folder + "frame.png"));
    } else if (properties.img_file) {
        frame = &picture(sheets.picture(folder + *properties.img_file + ".png"));
    }
    if (!properties.color || !frame)
        return;
    const float opacity = float(properties.color->alpha);
    if (properties.img_folder == kWallpapers) {
        const auto& tint = ColorList::wallpaperColor(properties.color->name).background;
        frame->setFillColor(tint.r, tint.g, tint.b, opacity);
    } else {
        applyItemColor(*frame, ColorList::itemColor(properties.color->name), opacity);
    }
}

// Hides everything first and then shows at most one thing: the tick when owned and in its slot,
// the tag when owned but not in it, the price when neither owned nor locked. An owned product
// without a slot counts as not equipped. Consumables leave at once, as their tag and tick were
// never made.
void MarketProductRow::update() {
    if (properties.is_consumible)
        return;
    equipedIcon->isVisible = false;
    equipGroup->isVisible = false;
    if (priceGroup)
        priceGroup->isVisible = false;
    if (isOwned) {
        isEquiped =
            properties.unique_part && classes_.get<ItemController>().checkIfUserEquipedProductByIDAndPart(
                                          properties.product_id, *properties.unique_part);
        equipedIcon->isVisible = isEquiped;
        equipGroup->isVisible = !isEquiped;
    } else if (!isLocked && priceGroup) {
        priceGroup->isVisible = true;
    }
}

// The running tween is cancelled first, so that quick taps do not leave two tweens working on the
// same scale.
void MarketProductRow::tapAnimation() {
    pressTween_.cancel();
    setScale(kPressScale);
    pressTween_ = tween({.scale = 1}, kPressTime, engine::Ease::OutBack);
}

void MarketProductRow::onTapConsumible() {
    tapAnimation();
    auto& items = classes_.get<ItemController>();
    const ProductId id = properties.product_id;
    // When payFor returns false the press animation is all that happens: no event, no "+1" and no
    // purchase sound.
    if (!classes_.get<StatsController>().payFor(properties.price, [&items, id] { items.addProduct(id, 1); }))
        return;
    classes_.get<GameHooks>().logEvent(
        "BuyConsumible",
        {{"ConsumibleId", std::to_string(id)}, {"ConsumiblePrice", std::to_string(properties.price)}});
    showFeedback();
    classes_.get<SoundManager>().playSound("buttonbuy");
}

// Starts afresh on each purchase: old tweens are cancelled and the label is put back at full
// opacity on the picture. The icon is gone after 100 ms, the label rises for 500 ms and fades in
// the last 200 of them (300 + 200), and then the icon grows back in another 200 ms.
void MarketProductRow::showFeedback() {
    icon.cancelTweens();
    feedbackLabel.cancelTweens();
    feedbackLabel.alpha = 1;
    feedbackLabel.y = 0;
    const engine::TweenOptions tagged{.tag = std::string(kFeedbackTag)};
    icon.tween({.scale = 0.1f, .alpha = 0}, 100ms, tagged);
    // The icon's return hangs on the end of this rise; without it the picture would stay shrunk
    // and invisible after a purchase.
    feedbackLabel.tween({.y = -kFeedbackRise}, 500ms, tagged).then([this] {
        icon.setScale(0.4f);
        icon.alpha = 1;
        icon.tween({.scale = 1}, 200ms, {.ease = engine::Ease::OutBack, .tag = std::string(kFeedbackTag)});
    });
    feedbackLabel.tween({.alpha = 0}, 200ms, {.delay = 300ms, .tag = std::string(kFeedbackTag)});
}

void MarketProductRow::onTapEquipable() {
    tapAnimation();
    // Garments are not bought or equipped from this row, owned or not; the scene gets the product
    // id and shows the closet.
    if (properties.store_id == StoreId::Clothes) {
        classes_.get<GameHooks>().onScene(
            [this](GameScene& scene) { scene.showCloset(properties.product_id); });
        return;
    }
    if (!properties.unique_part)
        return;
    auto& items = classes_.get<ItemController>();
    const ProductId id = properties.product_id;
    const EquipSlot slot = *properties.unique_part;
    if (isOwned) {
        // An owned item already in its slot is not equipped again and makes no sound; there is no
        // way to take it off from here.
        if (!items.checkIfUserEquipedProductByIDAndPart(id, slot)) {
            classes_.get<SoundManager>().playSound("positive");
            items.equipItem(id, slot);
        }
    } else {
        const bool bought = classes_.get<StatsController>().payFor(properties.price, [&items, id, slot] {
            items.addProduct(id, 0);
            items.equipItem(id, slot);
        });
        if (bought) {
            classes_.get<GameHooks>().logEvent(
                "BuyHouseCustomization", {{"HouseCustomizationId", std::to_string(id)},
                                          {"HouseCustomizationPrice", std::to_string(properties.price)}});
            classes_.get<SoundManager>().playSound("buttonbuy");
            // update does not ask about ownership again, so the flag must be set before updatePage
            // or the row would go on showing its price.
            isOwned = true;
        }
    }
    updatePage();
}

// Putting an item in a slot can push out another row's item, whose tick must turn back into a tag.
// Only direct children of the same parent are reached, this row included, and children of other
// types are skipped. A row without a parent updates nothing, itself included.
void MarketProductRow::updatePage() {
    engine::Group* page = parent();
    if (!page)
        return;
    for (const auto& child : page->snapshot())
        if (auto* row = dynamic_cast<MarketProductRow*>(child.get()))
            row->update();
}

} // namespace game

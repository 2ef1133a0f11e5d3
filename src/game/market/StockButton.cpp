/*
 * Builds the wardrobe's rows and turns their taps into changes of the page or of what the pet
 * wears. A category row passes its name to the window and asks for the next page; unequip and
 * product rows change the equipped items through ItemController. After such a change the ticks are
 * brought up to date and the window dresses the pet again. What is worn is read back from the
 * shared game data, so rows recompute their marks instead of telling each other what changed.
 */
#include "game/market/StockButton.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/market/ClothesStockPopup.h"
#include "game/market/LabelOnLightRow.h"
#include "game/market/MarketHierarchy.h"
#include "game/services/ItemController.h"

namespace game {
namespace {
using namespace std::chrono_literals;

constexpr std::string_view kGlobalAtlas = "globalatlas";
constexpr std::string_view kHomeAtlas = "homesocialcommonatlas";
constexpr float kLabelWidth = 200;
constexpr float kCategoryIconX = -104;
constexpr float kCategoryIconSize = 40;
constexpr float kCategoryLabelLeft = -78;
constexpr float kArrowX = 110;
constexpr float kUnequipedTick = 22;
constexpr float kSwatchX = -98;
constexpr float kSwatchSize = 48;
constexpr float kTextLeft = -60;
constexpr float kTagX = 78;
constexpr float kTagWidth = 83;
constexpr float kTagHeight = 25;
constexpr float kTitleY = -12;
constexpr float kTagY = 13;
constexpr float kTickX = 104;
constexpr float kTickY = -10;
constexpr float kTickSize = 32;

// The label is placed by its middle: -78 + 200 / 2 = 22 puts the left edge of the 200-wide text at
// -78.
BitmapText& rowLabel(GUIKit& kit, engine::Group& row, const std::string& text) {
    auto& label = kit.newBitmapText(row, {.font = std::string(regularFont),
                                          .fontSize = 18,
                                          .width = kLabelWidth,
                                          .align = TextAlign::Left,
                                          .text = text,
                                          .x = kCategoryLabelLeft + kLabelWidth / 2,
                                          .y = -1});
    label.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    return label;
}

// The unequip-all flag is tested first, so an entry with both flags gets the general text and its
// unique_part is not used.
std::string labelOf(const UserText& texts, const StockEntry& entry) {
    if (entry.isUnequipAllButton)
        return texts.translate("unequipall");
    if (entry.isUnequipButton)
        return texts.translate("unequip") + " " + texts.translate(entry.unique_part);
    return texts.translate(entry.subcategoryName);
}

} // namespace

// Keeps its own copy of the entry, so the row does not depend on how long the caller's entry
// lives. The tick, or else the arrow, is chosen by isUnequipButton alone. A row that takes
// everything off must therefore set that flag as well as isUnequipAllButton; with only the latter
// it would act as a category row.
StockCategoryRow::StockCategoryRow(engine::Runtime& runtime, ClassManager& classes, ClothesStockPopup& window,
                                   const StockEntry& entry)
    : KitButton(runtime, classes.get<GUIKit>().buttons()), properties(entry),
      bg(classes.get<GUIButtonBuilder>().newMarketButtonFrameOfSizeAndColor(*this, MarketFrameSize::Small)),
      icon(
          add<engine::Image>(classes.get<GUIKit>().sheets().picture(MarketHierarchy::iconFile(entry.imgFile)),
                             kCategoryIconSize, kCategoryIconSize)),
      textLabel(rowLabel(classes.get<GUIKit>(), *this, labelOf(classes.get<UserText>(), entry))),
      classes_(classes), window_(window) {
    icon.x = kCategoryIconX;
    auto& sheets = classes.get<GUIKit>().sheets();
    if (entry.isUnequipButton) {
        unequipedImg =
            &add<engine::Image>(sheets.frame(kHomeAtlas, "equiped"), kUnequipedTick, kUnequipedTick);
        unequipedImg->x = kArrowX;
        // Must follow the creation of the tick, since the call returns early while unequipedImg is
        // null.
        updateUnequipButton();
        nowTap = [this](KitButton&) { onTapUnequip(); };
    } else {
        arrowImg = &add<engine::Image>(sheets.frame(kGlobalAtlas, "arrow"), 12, 19);
        arrowImg->x = kArrowX;
        nowTap = [this](KitButton&) { onTapCategory(); };
    }
}

// Empty for the unequip-all row, which stands for several slots. Callers test the result before
// they use it as an index or an argument.
std::optional<EquipSlot> StockCategoryRow::slot() const {
    return properties.isUnequipAllButton ? std::nullopt : slotNamed(properties.unique_part);
}

// Cancelling the running bounce first lets a quick second tap start again from 0.9 without two
// tweens driving the same scale.
void StockCategoryRow::tapAnimation() {
    bounce_.cancel();
    setScale(0.9f);
    bounce_ = tween({.scale = 1}, 200ms, engine::Ease::OutBack);
}

void StockCategoryRow::onTapCategory() {
    tapAnimation();
    // loadButtons builds the page named by the window's category, so the name has to be set before
    // the call.
    window_.category = properties.subcategoryName;
    window_.loadButtons();
}

void StockCategoryRow::onTapUnequip() {
    tapAnimation();
    auto& items = classes_.get<ItemController>();
    // The general row goes through the window's list of removable slots and leaves its own tick
    // alone. A single-slot row shows its tick straight away and then empties the slot.
    if (properties.isUnequipAllButton) {
        for (EquipSlot removable : ClothesStockPopup::kRemovableSlots)
            items.unEquipItem(removable);
    } else if (const auto emptied = slot()) {
        unequipedImg->isVisible = true;
        items.unEquipItem(*emptied);
    }
    // Comes after the slots are emptied, so that the pet is dressed from the new state.
    window_.dressThePet();
}

void StockCategoryRow::updateUnequipButton() {
    if (!unequipedImg)
        return;
    const auto emptied = slot();
    // The slot is tested before it is dereferenced. Without one the tick stays hidden, so the
    // unequip-all row never shows it.
    unequipedImg->isVisible = emptied && !classes_.get<GlobalData>().productsEquiped[*emptied];
}

// Builds both marks, the equip tag and the tick, and leaves the choice between them to update,
// which must therefore run after both exist.
StockProductRow::StockProductRow(engine::Runtime& runtime, ClassManager& classes, ClothesStockPopup& window,
                                 const CatalogRow& product)
    : KitButton(runtime, classes.get<GUIKit>().buttons()), properties(product),
      bg(classes.get<GUIButtonBuilder>().newMarketButtonFrameOfSizeAndColor(*this, MarketFrameSize::Large)),
      base(add<engine::Image>(classes.get<GUIKit>().sheets().frame(kHomeAtlas, "color_base"), kSwatchSize,
                              kSwatchSize)),
      frame(add<engine::Image>(classes.get<GUIKit>().sheets().frame(kHomeAtlas, "color_frame"), kSwatchSize,
                               kSwatchSize)),
      titleGroup(classes.get<GUIKit>().newTwoLayerLabel(*this, {.fontSize = 18,
                                                                .color = ColorList::boldBlueText,
                                                                .width = kLabelWidth,
                                                                .align = TextAlign::Left})),
      equipGroup(add<engine::Group>()),
      equipedIcon(add<engine::Image>(classes.get<GUIKit>().sheets().frame(kHomeAtlas, "equiped"), kTickSize,
                                     kTickSize)),
      classes_(classes), window_(window) {
    auto& kit = classes.get<GUIKit>();
    const auto& texts = classes.get<UserText>();
    base.x = kSwatchX;
    frame.x = kSwatchX;
    readsOnLightRow(titleGroup);
    // A coloured product is titled by its colour's name, any other by its product name. The same
    // colour tints only the frame image below, and the base keeps its own look.
    titleGroup.setText(texts.translate(properties.color ? properties.color->name : properties.product_name));
    titleGroup.setPosition(kTextLeft + kLabelWidth / 2, kTitleY);
    if (properties.color)
        applyItemColor(frame, ColorList::itemColor(properties.color->name), float(properties.color->alpha));

    equipGroup.setPosition(kTagX, kTagY);
    equipGroup.add<engine::Image>(kit.sheets().frame(kGlobalAtlas, "store_blue"), kTagWidth, kTagHeight);
    kit.newBitmapText(equipGroup, {.font = std::string(regularFont),
                                   .fontSize = 18,
                                   .width = kTagWidth,
                                   .text = texts.translate("equip"),
                                   .y = -2});
    equipedIcon.setPosition(kTickX, kTickY);
    nowTap = [this](KitButton&) { onTapEquipable(); };
    update();
}

// A product without a unique_part counts as not worn. The test comes first because the part is
// dereferenced in the call after it.
void StockProductRow::update() {
    isEquiped = properties.unique_part && classes_.get<ItemController>().checkIfUserEquipedProductByIDAndPart(
                                              properties.product_id, *properties.unique_part);
    equipedIcon.isVisible = isEquiped;
    equipGroup.isVisible = !isEquiped;
}

// Tapping a garment already worn equips nothing, but the refresh and the dressing still run.
void StockProductRow::onTapEquipable() {
    if (properties.unique_part && !isEquiped)
        classes_.get<ItemController>().equipItem(properties.product_id, *properties.unique_part);
    if (StockCategoryRow* unequip = window_.unequipButton.get())
        unequip->updateUnequipButton();
    // Equipping can change the state of other rows on the page, so all product rows are updated,
    // this one included. The cast skips children of other types, and the loop runs over a snapshot
    // of the children.
    if (engine::Group* page = parent())
        for (const auto& child : page->snapshot())
            if (auto* row = dynamic_cast<StockProductRow*>(child.get()))
                row->update();
    window_.dressThePet();
}

} // namespace game

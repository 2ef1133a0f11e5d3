// The controller's looks: the kid's clothes and body colour, the plush, the shadow in the room's colour,
// the small pets of other screens, the smoke that hides a change of size, and the sponge's bubbles.
#include "engine/Runtime.h"
#include "game/gui/ColorList.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerEggView.h"
#include "game/services/ItemController.h"

#include <array>
#include <string>

namespace game {

namespace {

/// The clothes slots, in the order they are put on.
constexpr std::array kClothes{EquipSlot::Wing,  EquipSlot::Antenna, EquipSlot::Ear,    EquipSlot::Tale,
                              EquipSlot::Belly, EquipSlot::Glass,   EquipSlot::Sticker};

// Where a piece of clothing sits inside its slot group: the size it is drawn at, and its offset
// from the group's origin.
struct PartPlace {
    engine::Size size;
    engine::Point offset;
};

// Goes by the slot and not by the product, so the pictures of one slot must share one layout. A
// slot that is not listed, such as the sticker, is drawn 32 by 32 at the origin.
PartPlace partPlace(EquipSlot part) {
    switch (part) {
    case EquipSlot::Wing: return {{83, 92}, {-36, -8}};
    case EquipSlot::Antenna: return {{64, 64}, {-24, -24}};
    case EquipSlot::Ear: return {{160, 128}, {10, -18}};
    case EquipSlot::Tale: return {{64, 46}, {-18, 8}};
    case EquipSlot::Belly: return {{61, 41}, {30, -20}};
    case EquipSlot::Glass: return {{108, 56}, {46, 0}};
    default: return {{32, 32}, {0, 0}};
    }
}

// Ends in a slash, so that callers append the bare file name.
std::string productFolder(const CatalogRow& product) {
    return "assets/graphics/shop/items/" + product.img_folder + "/";
}

/// The default body colour, which the first equipment also gives.
constexpr std::string_view kDefaultBodyColor = "clothes_bodycolor_skyblue";

/// A soap bubble of the sponge, rising no further than it drifts.
class SpongeBubble : public engine::Image {
public:
    using Image::Image;
    // Grows by half a unit per update: the 51st update is the first to fade the bubble, twenty
    // fading steps of 0.05 use up an alpha of 1, and the 101st update removes it.
    float frameCount = 0;

    /// One frame of the cleaning loop.
    void update() {
        y += 0.2f;
        frameCount += 0.5f;
        if (frameCount > 50)
            removeSelf();
        else if (frameCount > 25)
            alpha = alpha - 0.05f;
    }
};

// The order matters: `addSmokeGroup` takes the last name for the large middle puff and pairs the
// others by index with `kSmokePlaces`.
constexpr std::array<std::string_view, 6> kSmokeNames{"smoke2", "smoke3", "smoke4",
                                                      "smoke5", "smoke6", "smoke1"};
// One entry fewer than there are names, because the middle puff stays at the group's origin.
constexpr std::array<engine::Point, 5> kSmokePlaces{{{-20, -40}, {30, -35}, {30, 20}, {-5, 40}, {-40, 0}}};

// The angle a puff reaches by the end of its fade, starting from 0. The last return serves the one
// name that is not tested, "smoke6".
float smokeTurn(std::string_view name) {
    if (name == "smoke1")
        return 200;
    if (name == "smoke2")
        return 120;
    if (name == "smoke3")
        return 100;
    if (name == "smoke4")
        return 270;
    if (name == "smoke5")
        return 320;
    return 80;
}

} // namespace

// With a product, puts on that one alone; without one, dresses the whole kid from the equipped
// products. Outside the kid stage nothing happens.
void PlayerController::applyPersonalization(const std::optional<CatalogRow>& product) {
    PlayerStageView* stage = stageView();
    if (age != Stage::Kid || !stage)
        return;
    if (product) {
        if (product->unique_part == EquipSlot::BodyColor) {
            if (product->color)
                applyBodyColorToGroup(*product->color, *stage, true);
        } else if (product->unique_part) {
            applyPartPersonalizationToGroup(product, *product->unique_part, *stage);
        }
        return;
    }
    const auto& equip = data_.productsEquiped;
    auto bodyColor = items_.getProductPropertiesByID(equip[EquipSlot::BodyColor]);
    // A missing product, one meant for another slot and one without a colour all count as no body
    // colour. The default is then equipped as well as drawn, so that the pet's equipment and its
    // picture agree.
    if (!bodyColor || bodyColor->unique_part != EquipSlot::BodyColor || !bodyColor->color) {
        bodyColor = items_.getProductPropertiesByDescription(kDefaultBodyColor);
        if (bodyColor)
            items_.equipItem(bodyColor->product_id, EquipSlot::BodyColor);
    }
    if (bodyColor && bodyColor->color)
        applyBodyColorToGroup(*bodyColor->color, *stage, true);
    // A slot with no product is passed on as well, because that call is what takes off clothing
    // that is no longer worn.
    for (const EquipSlot slot : kClothes)
        applyPartPersonalizationToGroup(items_.getProductPropertiesByID(equip[slot]), slot, *stage);
}

// `full` goes to the body, which chooses the parts to dye: the live view asks with true, an avatar
// with false.
void PlayerController::applyBodyColorToGroup(const ProductColor& color, DressableBody& body, bool full) {
    const ItemColor& dye = ColorList::itemColor(color.name);
    for (engine::Painted* part : body.bodyColorParts(full))
        applyItemColor(*part, dye);
}

// Rebuilds one slot from nothing. It sees only a `DressableBody`, so the live pet and the avatars
// are dressed by the same code.
void PlayerController::applyPartPersonalizationToGroup(const std::optional<CatalogRow>& product,
                                                       EquipSlot part, DressableBody& body) {
    engine::Group* slot = body.slotGroup(part);
    if (!slot)
        return;
    // Cleared before the product is looked at, so that a new piece does not pile up on the old one
    // and an empty product undresses the slot.
    slot->removeChildren();
    // A product of another kind (a friend's record, a restored row) leaves the slot empty.
    if (!product || product->unique_part != part)
        return;
    const PartPlace place = partPlace(part);
    auto& dressed = slot->add<engine::Group>();
    dressed.setPosition(place.offset.x, place.offset.y);
    engine::Image* frame = nullptr;
    // A product with its own file is a single picture. Otherwise it is made of two, "base.png"
    // first and "frame.png" over it, and only the frame is dyed below, so the base keeps its own
    // colours.
    if (product->img_file && !product->img_file->empty()) {
        frame =
            &dressed.add<engine::Image>(art_.picture(productFolder(*product) + *product->img_file + ".png"),
                                        place.size.width, place.size.height);
    } else {
        dressed
            .add<engine::Image>(art_.picture(productFolder(*product) + "base.png"), place.size.width,
                                place.size.height)
            .name = "base";
        frame = &dressed.add<engine::Image>(art_.picture(productFolder(*product) + "frame.png"),
                                            place.size.width, place.size.height);
    }
    frame->name = "frame";
    if (product->color) {
        const ItemColor& dye = ColorList::itemColor(product->color->name);
        applyItemColor(*frame, dye);
        if (part == EquipSlot::Belly) {
            // A belly is lighter: halfway to white.
            const auto half = [](float c) { return c + (1 - c) * 0.5f; };
            // A channel of 0.2 becomes 0.2 + 0.8 * 0.5 = 0.6, and 1 stays 1. This comes after
            // `applyItemColor`, so that the lighter fill is the one that remains.
            frame->setFillColor(half(dye.tint.r), half(dye.tint.g), half(dye.tint.b));
        }
    }
}

// The old plush goes first, so unequipping it leaves the group empty.
void PlayerController::loadPlushImage() {
    PlayerStageView* stage = stageView();
    if (age != Stage::Kid || !stage)
        return;
    stage->plushGroup.removeChildren();
    const auto plush = items_.getProductPropertiesByID(data_.productsEquiped[EquipSlot::Plush]);
    if (!plush)
        return;
    const std::string file = plush->img_file && !plush->img_file->empty() ? *plush->img_file : "frame";
    stage->plushGroup.add<engine::Image>(art_.picture(productFolder(*plush) + file + ".png"), 78, 78).name =
        "img";
}

void PlayerController::updateShadowColor() {
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    constexpr std::array kRooms{EquipSlot::Hall, EquipSlot::Kitchen, EquipSlot::Bathroom, EquipSlot::Bedroom};
    // Rooms count from 1 in the order of `kRooms`. The clamp keeps the index within the array: a
    // room of 0 is read as the hall and a room of 7 as the bedroom.
    const int room = std::clamp(data_.actualRoom, 1, 4);
    const auto wallpaper = items_.getProductPropertiesByID(data_.productsEquiped[kRooms[room - 1]]);
    // Without a coloured wallpaper the shadow keeps the fill it has.
    if (!wallpaper || !wallpaper->color)
        return;
    const auto& shadow = ColorList::wallpaperColor(wallpaper->color->name).shadow;
    stage->shadowImage.setFillColor(shadow.r, shadow.g, shadow.b);
}

// Builds a free-standing picture of a pet from the age and equipment passed in, not from this
// controller's own, and gives it to the caller to own. A stage that is neither kid nor toddler
// gets the baby's picture. The kid stage throws when `setKidAvatar` has not supplied a maker.
std::unique_ptr<engine::Group> PlayerController::createAvatar(Stage avatarAge, const EquipRow& equip,
                                                              AvatarMood mood) {
    // Without a mood one of the numbered pictures is drawn by chance; with one it is picture 4.
    // The kid ignores the number, since its maker receives the mood itself.
    const int picture = mood == AvatarMood::none ? randomInt(1, 3) : 4;
    auto avatar = std::make_unique<engine::Group>(runtime());
    if (avatarAge == Stage::Kid) {
        if (!kidAvatar_)
            throw std::logic_error("the pet has no avatar for the kid stage");
        std::unique_ptr<AvatarBody> body = kidAvatar_(runtime(), art_, mood);
        for (const EquipSlot slot : kClothes)
            applyPartPersonalizationToGroup(items_.getProductPropertiesByID(equip[slot]), slot, *body);
        auto color = items_.getProductPropertiesByID(equip[EquipSlot::BodyColor]);
        // The same fallback as for the live pet, but only drawn: the equipment belongs to the
        // caller and is not changed.
        if (!color || color->unique_part != EquipSlot::BodyColor || !color->color)
            color = items_.getProductPropertiesByDescription(kDefaultBodyColor);
        if (color && color->color)
            applyBodyColorToGroup(*color->color, *body, false);
        body->setScale(0.43f);
        body->y = 20;
        // `body` is empty after the move, so dressing, dyeing and scaling have to come before it.
        avatar->adopt(std::move(body), std::nullopt);
    } else {
        const std::string name = avatarAge == Stage::Toddler ? "toddler" : "baby";
        avatar->add<engine::Image>(
            art_.picture("assets/graphics/social/" + name + std::to_string(picture) + ".png"), 52, 40);
    }
    return avatar;
}

// Builds the puffs once and hidden; `showSmokeAndChangeSize` replays them. `height` lifts the
// group above the parent's origin, 100 for the egg and 50 for the other stages.
void PlayerController::addSmokeGroup(engine::Group& parent, float height) {
    auto& smoke = parent.add<engine::Group>();
    smoke.name = "smokeGroup";
    smoke.y = -height;
    smoke.isVisible = false;
    for (std::size_t i = 0; i < kSmokeNames.size(); ++i) {
        const bool middle = i == kSmokeNames.size() - 1;
        const float size = middle ? 128 : 96;
        auto& puff = art_.image(smoke, "smoke", size, size);
        puff.name = kSmokeNames[i];
        if (!middle)
            puff.setPosition(kSmokePlaces[i].x, kSmokePlaces[i].y);
    }
    if (auto* stage = stageView())
        stage->smokeGroup = smoke;
    else if (auto* egg = eggView())
        egg->smokeGroup = smoke;
}

// Plays the smoke and leaves the pet's own scale alone. A view made for a minigame was given no
// smoke group, and the call then ends early.
void PlayerController::showSmokeAndChangeSize() {
    engine::Handle<engine::Group> smoke;
    if (auto* stage = stageView())
        smoke = stage->smokeGroup;
    else if (auto* egg = eggView())
        smoke = egg->smokeGroup;
    if (!smoke)
        return;
    smoke->isVisible = true;
    for (int i = 0; i < smoke->numChildren(); ++i) {
        engine::Node& puff = smoke->child(i);
        // The run before left each puff turned, shrunk and transparent, so the starting values are
        // set again.
        puff.rotation = 0;
        puff.setScale(1);
        puff.alpha = 1;
        auto tween = petTween(puff, {.rotation = smokeTurn(puff.name), .scale = 0.001f, .alpha = 0},
                              engine::Duration(1000), engine::Ease::OutQuad);
        // The tweens all last 1000 ms, so the end of one is enough to hide the group. The name
        // must stay in `kSmokeNames`, or the group would remain visible. The handle is tested
        // because the view may be gone by then.
        if (puff.name == "smoke5")
            tween.then([smoke] {
                if (smoke)
                    smoke->isVisible = false;
            });
    }
}

void PlayerController::showFinishMiniGameAnimation() {
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    if (age == Stage::Baby)
        stage->showJumpAnimation(false);
    else
        stage->showGameOverAnimation();
}

void PlayerController::createBubble() {
    PlayerStageView* stage = stageView();
    if (!stage)
        return;
    auto& bubble =
        stage->bubblesGroup.add<SpongeBubble>(art_.frame("homesocialcommonatlas", "bubble"), 32.f, 32.f);
    bubble.setScale(float(randomInt(50, 150)) / 100);
    // One draw serves both axes, which sets the bubbles along a diagonal: k = 10 gives (10, -40),
    // and k = -40 gives (-40, -90).
    const int k = randomInt(-40, 40);
    bubble.setPosition(float(k), float(k - 50));
}

// Runs each frame from `startCleaning` on. It outlives the sponge, because the bubbles need it to
// rise and fade.
void PlayerController::cleaningRuntime() {
    PlayerStageView* stage = stageView();
    if (!stage) {
        cleaning_.stop();
        return;
    }
    // A copy of the list, because `update` can remove a bubble while the loop below walks through
    // them.
    const auto bubbles = stage->bubblesGroup.snapshot();
    // Dirt fainter than 0.05 counts as washed off. `dirtyClean` clears the flag tested here, so
    // one wash is rewarded once.
    if (data_.userStats.dirty && stage->dirtyGroup.alpha < 0.05f) {
        dirtyClean();
        stage->dirtyGroup.alpha = 0;
    }
    for (const auto& bubble : bubbles)
        if (auto* soap = dynamic_cast<SpongeBubble*>(bubble.get()))
            soap->update();
    // The list was taken before the updates, so the loop ends on the frame after the last bubble
    // has gone.
    if (bubbles.empty() && !isCleaning)
        cleaning_.stop();
}

} // namespace game

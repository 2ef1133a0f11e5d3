/*
 * Lays four room groups side by side on one strip and turns touches on it into moves of one room
 * at a time. createView takes over the stored room, builds the groups, then has updateWallpapers
 * fill them and places the strip. A drag shifts the strip directly; its release goes to endSwipe,
 * which picks the step, stores the new room through updateRoom and lets the strip glide to rest.
 * Rooms count from 1 while the arrays count from 0, so lookups by room subtract one. Display nodes
 * are reached through handles that are tested first, so calls made without a view leave the
 * display alone.
 */
#include "game/home/rooms/RoomsController.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/core/GameScene.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

// The order is the order on the strip: entry 0 is room 1. kPaintings and rooms_ share this index,
// so a change here has to be made there too.
constexpr std::array<EquipSlot, RoomsController::kRooms> kRoomSlots{EquipSlot::Hall, EquipSlot::Kitchen,
                                                                    EquipSlot::Bathroom, EquipSlot::Bedroom};
constexpr std::array<const char*, RoomsController::kRooms> kPaintings{
    "livingroom_painting", "kitchen_painting", "bathroom_painting", "bedroom_painting"};
constexpr const char* kRoomsSheet = "roomsatlas";
constexpr const char* kItemsFolder = "assets/graphics/shop/items/";
/// The theme every room starts with, and falls back to.
constexpr const char* kStarterTheme = "malibu";

constexpr engine::Size kPainting{384, 275};
/// The painting hangs this far above the middle of the screen.
constexpr float kPaintingAbove = 62;
constexpr auto kSnapTime = 200ms;

// Pulls any number into 1 to 4, so that subtracting one gives a valid array index: 0 becomes 1 and
// 9 becomes 4.
int clampedRoom(int room) {
    return std::clamp(room, 1, RoomsController::kRooms);
}

// The result points into ColorList's own table, so it may be kept; it is null when no theme has
// the name. The starter theme must stay in that table, because the users of wallpaperOf follow its
// theme pointer without a test.
const WallpaperColor* themeNamed(std::string_view name) {
    for (const auto& theme : ColorList::wallpaperColors)
        if (theme.name == name)
            return &theme;
    return nullptr;
}

} // namespace

RoomsController::RoomsController(RoomsNeeds needs) : needs_(needs) {}

EquipSlot RoomsController::roomSlot(int room) {
    return kRoomSlots[std::size_t(clampedRoom(room) - 1)];
}

engine::Group& RoomsController::createView(engine::Group& parent) {
    // A stored room outside the four is taken as the nearest one.
    actualRoom = clampedRoom(needs_.data.userStats.lastLocation);
    needs_.data.actualRoom = actualRoom;
    // Null when the current scene is not a GameScene; updateRoom then only stores the room.
    actualScene = dynamic_cast<GameScene*>(needs_.runtime.scenes().current());

    auto& view = parent.add<engine::Group>();
    view_ = view;
    auto& strip = view.add<engine::Group>();
    roomsGroup_ = strip;
    const auto& screen = needs_.screen;
    for (int i = 0; i < kRooms; ++i) {
        auto& room = rooms_[std::size_t(i)];
        auto& group = strip.add<engine::Group>();
        group.name = slotName(kRoomSlots[std::size_t(i)]);
        // The groups start at 0, 384, 768 and 1152, which is what restingX undoes to bring a room
        // on screen.
        group.x = kRoomWidth * float(i);
        room.group = group;
        // This group is added before the painting and stays empty here. Wallpapers replaced later
        // go inside it, so they remain behind the painting.
        auto& colorBackground = group.add<engine::Group>();
        colorBackground.setPosition(screen.middleX, screen.middleY);
        room.colorBackground = colorBackground;
        auto& painting =
            group.add<engine::Image>(needs_.kit.sheets().frame(kRoomsSheet, kPaintings[std::size_t(i)]),
                                     kPainting.width, kPainting.height);
        painting.setPosition(screen.middleX, screen.middleY - kPaintingAbove);
        room.background = painting;
    }
    view.onTouch([this](const engine::Touch& touch) { return onTouch(touch); });

    // The groups and paintings must be in rooms_ by now, as rooms without them are passed over.
    updateWallpapers();
    setViewInActualRoom();
    return view;
}

// The equipped product counts only if it has an image file, a colour and a theme known by that
// colour's name. Failing any of these, both file and theme come from the starter, so the picture
// and the painting's tint still match.
RoomsController::Wallpaper RoomsController::wallpaperOf(int room) const {
    const EquipSlot slot = roomSlot(room);
    const auto product = needs_.items.getProductPropertiesByID(needs_.data.productsEquiped[slot]);
    if (product && product->img_file && product->color)
        if (const auto* theme = themeNamed(product->color->name))
            return {fmt::format("{}{}/{}.png", kItemsFolder, product->img_folder, *product->img_file), theme};
    // An unknown or broken product in the slot: the room shows its starter wallpaper.
    return {fmt::format("{}houseStuff/wallpapers/{}_{}.png", kItemsFolder, slotName(slot), kStarterTheme),
            themeNamed(kStarterTheme)};
}

// The Wallpaper is a temporary, but its theme points into ColorList's table, so the reference
// stays good after the return.
const WallpaperColor& RoomsController::wallpaperTheme(int room) const {
    return *wallpaperOf(room).theme;
}

std::vector<std::filesystem::path> RoomsController::wallpaperFiles() const {
    std::vector<std::filesystem::path> files;
    for (int room = 1; room <= kRooms; ++room)
        files.emplace_back(wallpaperOf(room).file);
    return files;
}

// Without a slot all four rooms are redrawn. A slot that belongs to no room matches nothing in
// either loop, and the display stays as it was.
void RoomsController::updateWallpapers(std::optional<EquipSlot> slot) {
    // The rooms' wallpapers are read side by side rather than one after another.
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < kRooms; ++i)
        if (!slot || *slot == kRoomSlots[std::size_t(i)])
            files.emplace_back(wallpaperOf(i + 1).file);
    needs_.kit.sheets().prefetch({}, files);
    for (int i = 0; i < kRooms; ++i) {
        if (slot && *slot != kRoomSlots[std::size_t(i)])
            continue;
        auto& room = rooms_[std::size_t(i)];
        auto* colorBackground = room.colorBackground.get();
        if (!colorBackground)
            continue;
        // The old picture goes first; otherwise each change of wallpaper would leave another image
        // stacked in the group.
        if (auto* old = room.img.get())
            old->removeSelf();
        const auto wallpaper = wallpaperOf(i + 1);
        room.img = colorBackground->add<engine::Image>(needs_.kit.sheets().picture(wallpaper.file),
                                                       kRoomWidth, kRoomHeight);
        if (auto* painting = room.background.get()) {
            const auto& shadow = wallpaper.theme->shadow;
            painting->setFillColor(shadow.r, shadow.g, shadow.b);
        }
    }
}

// The caller sets actualRoom beforehand. The scene is told last, when the stored and shared values
// already agree with it.
void RoomsController::updateRoom() {
    auto& data = needs_.data;
    needs_.database.updateValues({.table = "stats", .columns = {"lastLocation"}, .values = {actualRoom}});
    data.userStats.lastLocation = actualRoom;
    data.actualRoom = actualRoom;
    if (actualScene)
        actualScene->updateRoom();
}

// Room 3 rests at 384 * (1 - 3) = -768, which brings its group from 768 to 0.
void RoomsController::setViewInActualRoom() {
    if (auto* strip = roomsGroup_.get())
        strip->x = restingX(actualRoom);
}

engine::Group* RoomsController::roomGroup(int room) const {
    return rooms_[std::size_t(clampedRoom(room) - 1)].group.get();
}

// The touch handler holds this controller's pointer, so it is taken off the view here.
void RoomsController::cleanView() {
    if (auto* view = view_.get())
        view->onTouch(nullptr);
}

bool RoomsController::onTouch(const engine::Touch& touch) {
    auto* strip = roomsGroup_.get();
    if (!strip)
        return true;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        touchStartX_ = touch.at.x;
        stripStartX_ = strip->x;
        dragDistance_ = 0;
        // A touch may land while the strip is still gliding to rest; the glide must stop or it
        // would pull against the finger.
        strip->cancelTweens();
        needs_.runtime.input().setFocus(view_.get(), touch.id);
        break;
    case engine::TouchPhase::Moved: {
        // Past either end the strip only gives a little, judged by the previous move.
        const bool pastTheEnd =
            (actualRoom == 1 && dragDistance_ > 0) || (actualRoom == kRooms && dragDistance_ < 0);
        const float factor = pastTheEnd ? kPastTheEnd : 1;
        // The distance is kept unscaled, so endSwipe judges the finger's travel and not the
        // strip's. In room 1, a finger 60 to the right, after an earlier move to the right, puts
        // the strip at 60 * 0.1 = 6.
        dragDistance_ = touch.at.x - touchStartX_;
        strip->x = stripStartX_ + dragDistance_ * factor;
        break;
    }
    // A cancelled touch ends like a release, so the strip is not left between two rooms.
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        endSwipe();
        needs_.runtime.input().setFocus(nullptr, touch.id);
        break;
    }
    return true;
}

// Dragging right goes to the room before, dragging left to the one after. In room 2 a distance of
// -35 gives step 1, so room 3 is stored and the strip glides to -768. A distance of exactly 10, or
// a swipe past either end, leaves step at 0 and the strip just returns to its room.
void RoomsController::endSwipe() {
    int step = 0;
    if (dragDistance_ > kSwipeDistance && actualRoom > 1)
        step = -1;
    else if (dragDistance_ < -kSwipeDistance && actualRoom < kRooms)
        step = 1;
    if (step != 0) {
        needs_.sounds.playSound("slide");
        actualRoom += step;
        updateRoom();
    }
    if (auto* strip = roomsGroup_.get())
        strip->tween({.x = restingX(actualRoom)}, kSnapTime, engine::Ease::OutExpo);
    // With the distance cleared, a further end without a new start cannot move another room.
    dragDistance_ = 0;
}

} // namespace game

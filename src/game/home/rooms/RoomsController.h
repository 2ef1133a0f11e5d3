// The home's background: the hall, the kitchen, the bathroom and the bedroom side by side on one strip that
// the player swipes between. Each room shows the wallpaper equipped in its slot, with its painting tinted in
// the shadow colour of the wallpaper's theme. The room shown is stored at every change, so the home opens
// where the player left it.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/core/GlobalData.h"
#include "game/gui/ColorList.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

struct CustomFramework;
class DatabaseManager;
class GameScene;
class GUIKit;
class ItemController;
class SoundManager;

/// What the rooms need of the run; all of it outlives the controller.
struct RoomsNeeds {
    engine::Runtime& runtime;
    GlobalData& data;
    DatabaseManager& database;
    const ItemController& items;
    GUIKit& kit;
    const CustomFramework& screen;
    SoundManager& sounds;
};

class RoomsController {
public:
    static constexpr int kRooms = 4;
    static constexpr float kRoomWidth = 384;
    static constexpr float kRoomHeight = 568;
    /// A release further than this from the touch's start moves one room.
    static constexpr float kSwipeDistance = 10;
    /// How much of the finger's travel the strip follows past the first or the last room.
    static constexpr float kPastTheEnd = 0.1f;

    explicit RoomsController(RoomsNeeds needs);

    /// The room now shown, 1 hall to 4 bedroom.
    int actualRoom = 1;
    /// The scene that was current when the view was built; it hears every room change.
    GameScene* actualScene = nullptr;

    /// Builds the strip in `parent`, in the stored room, with every wallpaper in place.
    engine::Group& createView(engine::Group& parent);
    engine::Group* view() const { return view_.get(); }
    /// Redraws the wallpaper and painting tint of one room, or of all four.
    void updateWallpapers(std::optional<EquipSlot> room = std::nullopt);
    /// Stores the current room and tells the scene.
    void updateRoom();
    /// Puts the strip on the current room at once.
    void setViewInActualRoom();
    /// The swipe stops listening; the view goes with the scene.
    void cleanView();

    /// The room's slot: hall, kitchen, bathroom or bedroom, for rooms 1 to 4.
    static EquipSlot roomSlot(int room);
    /// The theme of the wallpaper equipped in a room, or the starter's theme when the slot holds
    /// nothing the catalog knows.
    const WallpaperColor& wallpaperTheme(int room) const;
    /// The wallpapers of the four rooms, as the home keeps them.
    std::vector<std::filesystem::path> wallpaperFiles() const;
    /// The strip's x at rest on a room.
    static float restingX(int room) { return kRoomWidth * float(1 - room); }
    /// The room's group on the strip; only while the view exists.
    engine::Group* roomGroup(int room) const;

private:
    struct Room {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Group> colorBackground;
        engine::Handle<engine::Image> img;
        engine::Handle<engine::Image> background;
    };
    struct Wallpaper {
        std::string file;
        const WallpaperColor* theme;
    };

    bool onTouch(const engine::Touch& touch);
    void endSwipe();
    Wallpaper wallpaperOf(int room) const;

    RoomsNeeds needs_;
    engine::Handle<engine::Group> view_;
    engine::Handle<engine::Group> roomsGroup_;
    std::array<Room, kRooms> rooms_{};
    float touchStartX_ = 0;
    float stripStartX_ = 0;
    float dragDistance_ = 0;
};

} // namespace game

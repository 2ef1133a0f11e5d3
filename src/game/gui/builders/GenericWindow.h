// The frame every popup is built on: a window centred on its origin, 296 points wide, made of mirrored
// halves — a top cap, a middle band stretched to the window's inner height, and a bottom cap — in one of
// three looks. Windows that show a list add a clipping container with its shadows, and may let the
// player drag the list.
#pragma once

#include "engine/display/Container.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/core/GameScene.h"
#include "game/gui/Sheets.h"

namespace game {

/// The looks of a window: the blue popup, the green shop and the orange friends' window.
enum class WindowColor { Blue, Green, Orange };

/// The six slices of a window's frame; the right ones are the left ones mirrored.
class WindowBackground : public engine::Group {
public:
    WindowBackground(engine::Runtime& runtime, Sheets& sheets, float size, WindowColor color);

    engine::Image& topLeft;
    engine::Image& topRight;
    engine::Image& centerLeft;
    engine::Image& centerRight;
    engine::Image& bottomLeft;
    engine::Image& bottomRight;
};

/// The invisible area over a window's list that turns a finger's drag into a scroll; it takes touches
/// only, so taps go on to the rows beneath it.
class TouchDetector : public engine::Rectangle {
public:
    TouchDetector(engine::Runtime& runtime, float width, float height) : Rectangle(runtime, width, height) {}

    float previousY = 0;
    /// The list's y when it shows its last rows.
    float lowest = 0;
    /// The list is shorter than its container and always returns to the top.
    bool listIsShort = false;
    engine::TweenHandle settle;
};

class GenericWindow : public engine::Group {
public:
    /// Built by GUIBuilder::newGenericWindowWithSizeAndColor.
    GenericWindow(engine::Runtime& runtime, Sheets& sheets, GameScene* actualScene, float size,
                  WindowColor color);

    /// The scene that was current when the window was built.
    GameScene* const actualScene;
    /// The inner height: the height of the middle band.
    const float size;
    const WindowColor color;
    WindowBackground& background;

    // The list, once GUIBuilder::insertItemContainerInWindowWithSize has added it.
    engine::Handle<engine::Container> itemContainer;
    /// The rows, which scroll inside the container.
    engine::Handle<engine::Group> itemDisplayGroup;
    engine::Handle<engine::Group> shadowGroup;
    engine::Handle<engine::Image> topShadow;
    engine::Handle<engine::Image> bottomShadow;
    /// The drag area over the rows, once GUIBuilder::insertMovementBehaviourInWindow has added it.
    engine::Handle<TouchDetector> touchDetector;

    /// 296 by `size` + 128 points.
    static constexpr float kWidth = 296;
    static constexpr float kCapsHeight = 128;
};

} // namespace game

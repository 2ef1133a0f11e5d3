/*
 * Builds the frame of a window from three slices, each added twice: once on the left, and once on
 * the right, flipped. `framesOf` picks the slices by colour, `addHalf` adds and places one half,
 * and `capY` puts the caps against the middle band, so the inner height alone decides the layout.
 */
#include "game/gui/builders/GenericWindow.h"

namespace game {

namespace {

constexpr float kHalfWidth = 148;
constexpr float kCapHeight = 64;

struct FrameNames {
    std::string_view top, mid, bottom;
};

FrameNames framesOf(WindowColor color) {
    switch (color) {
    case WindowColor::Green: return {"store_top", "store_mid", "store_bottom"};
    case WindowColor::Orange: return {"socialpopup_top", "socialpopup_mid", "socialpopup_bottom"};
    // Blue leaves the switch for the return below it, which also catches a value outside the enum.
    case WindowColor::Blue: break;
    }
    return {"popup_top", "popup_mid", "popup_bottom"};
}

engine::Image& addHalf(engine::Group& background, Sheets& sheets, std::string_view frame, float height,
                       float x, float y) {
    auto& half = background.add<engine::Image>(sheets.frame("globalatlas", frame), kHalfWidth, height);
    half.setPosition(x, y);
    // Halves sit at x -74 and 74; the flip turns the right one about its own centre, so its place
    // stays the same.
    if (x > 0)
        half.xScale = -1;
    return half;
}

// The distance from the window's centre to a cap's centre. For an inner height of 100 the band
// ends at 50 and the cap, centred at 82, covers 50 to 114.
constexpr float capY(float size) {
    return size / 2 + kCapHeight / 2;
}
constexpr float kHalfX = kHalfWidth / 2;

} // namespace

WindowBackground::WindowBackground(engine::Runtime& runtime, Sheets& sheets, float size, WindowColor color)
    : Group(runtime), topLeft(addHalf(*this, sheets, framesOf(color).top, kCapHeight, -kHalfX, -capY(size))),
      topRight(addHalf(*this, sheets, framesOf(color).top, kCapHeight, kHalfX, -capY(size))),
      centerLeft(addHalf(*this, sheets, framesOf(color).mid, size, -kHalfX, 0)),
      centerRight(addHalf(*this, sheets, framesOf(color).mid, size, kHalfX, 0)),
      bottomLeft(addHalf(*this, sheets, framesOf(color).bottom, kCapHeight, -kHalfX, capY(size))),
      bottomRight(addHalf(*this, sheets, framesOf(color).bottom, kCapHeight, kHalfX, capY(size))) {}

GenericWindow::GenericWindow(engine::Runtime& runtime, Sheets& sheets, GameScene* scene, float innerHeight,
                             WindowColor look)
    : Group(runtime), actualScene(scene), size(innerHeight), color(look),
      background(add<WindowBackground>(sheets, innerHeight, look)) {}

} // namespace game

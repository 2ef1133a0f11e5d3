// Where the stage lies in a window: scaled to fit with black bars, and turned a quarter counter-clockwise
// while the game is sideways. Game content that is itself turned a quarter clockwise then stands upright
// for the player. The same numbers serve the drawing (in drawable pixels) and the mouse (in window points).
#pragma once

#include "engine/Geometry.h"
#include "engine/device/Device.h"

#include <optional>

namespace desktop {

struct ScreenView {
    /// The stage in points, upright.
    engine::Size stage;
    engine::Orientation orientation = engine::Orientation::Portrait;
    /// The area it is shown in, in any unit: window points or drawable pixels.
    engine::Size target;

    /// The stage as the player sees it: its width and height swap while sideways.
    engine::Size shown() const;
    /// Target units per stage point.
    float scale() const;
    /// The part of the target that the stage covers; the rest is bars.
    engine::Box area() const;
    /// The same area with its edges on whole units, for a viewport.
    engine::Box wholeArea() const;

    /// From a target point to a stage point; nothing on a bar.
    std::optional<engine::Point> toStage(engine::Point targetPoint) const;
    engine::Point fromStage(engine::Point stagePoint) const;
};

/// The window size that shows a screen of `pixels` largest within `room`: a whole multiple when one fits,
/// else the fraction that fits.
engine::Size fittingWindow(engine::Size pixels, engine::Size room);

} // namespace desktop

/*
 * Fits the stage into the target at one common scale, centred, and converts points both ways.
 * Every result is worked out afresh from the public fields, so nothing goes stale when they
 * change. toStage and fromStage undo each other: a change to the turn in one needs its mirror in
 * the other.
 */
#include "desktop/render/ScreenView.h"

#include <cmath>

namespace desktop {

using engine::Box;
using engine::Orientation;
using engine::Point;
using engine::Size;

Size ScreenView::shown() const {
    if (orientation == Orientation::Landscape)
        return {stage.height, stage.width};
    return stage;
}

float ScreenView::scale() const {
    const Size view = shown();
    if (view.width <= 0 || view.height <= 0)
        return 0;
    // The smaller ratio keeps both sides inside: 320x480 in 800x960 gives min(2.5, 2) = 2, with
    // bars 80 wide left and right.
    return std::min(target.width / view.width, target.height / view.height);
}

Box ScreenView::area() const {
    const Size view = shown();
    const float k = scale();
    const float width = view.width * k;
    const float height = view.height * k;
    return {(target.width - width) / 2, (target.height - height) / 2, width, height};
}

Box ScreenView::wholeArea() const {
    const Box exact = area();
    const float left = std::round(exact.x);
    const float top = std::round(exact.y);
    // Rounds the edges, not the size: 10.4 to 30.6 becomes 10 to 31, width 21, where rounding 20.2
    // would give 20.
    return {left, top, std::round(exact.right()) - left, std::round(exact.bottom()) - top};
}

std::optional<Point> ScreenView::toStage(Point targetPoint) const {
    const Box box = area();
    const float k = scale();
    // At scale 0 the box shrinks to a point that still contains itself, so k is tested before the
    // divisions.
    if (k <= 0 || !box.contains(targetPoint))
        return std::nullopt;
    const Point view{(targetPoint.x - box.x) / k, (targetPoint.y - box.y) / k};
    if (orientation == Orientation::Landscape)
        return Point{stage.width - view.y, view.x};
    return view;
}

Point ScreenView::fromStage(Point stagePoint) const {
    const Box box = area();
    const float k = scale();
    Point view = stagePoint;
    if (orientation == Orientation::Landscape)
        view = {stagePoint.y, stage.width - stagePoint.x};
    return {box.x + view.x * k, box.y + view.y * k};
}

Size fittingWindow(Size pixels, Size room) {
    if (pixels.width <= 0 || pixels.height <= 0)
        return pixels;
    const float fit = std::min(room.width / pixels.width, room.height / pixels.height);
    // 640x960 in 1500x2000 fits 2.08 times and is shown at 2; in 1440x900 it takes 0.9375, giving
    // 600x900.
    const float k = fit >= 1 ? std::floor(fit) : fit;
    return {std::floor(pixels.width * k), std::floor(pixels.height * k)};
}

} // namespace desktop

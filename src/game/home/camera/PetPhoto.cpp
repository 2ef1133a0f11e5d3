/*
 * Renders the stage, crops a rectangle out of the frame, and writes a picture to disk under a free
 * name. The crop converts the area from content points to frame pixels and copies it row by row.
 * Both functions report failure as an empty optional and keep no state between calls.
 */
#include "game/home/camera/PetPhoto.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace game {

std::optional<engine::RgbaImage> captureArea(engine::Runtime& runtime, const CustomFramework& screen,
                                             engine::Box area) {
    const auto& platform = runtime.platform();
    const engine::Size pixels = engine::pixelSize(platform.device.facts().screen);
    const engine::Size stage = runtime.stageSize();
    const engine::RgbaImage whole =
        platform.renderer.capture(runtime.drawFrame(), stage, int(pixels.width), int(pixels.height));
    if (whole.width <= 0 || whole.height <= 0 || whole.pixels.empty())
        return std::nullopt;

    // Content points are drawn at the stage's scale, and stage points at the screen's pixels per point.
    const float perPoint = screen.customScale * float(whole.width) / stage.width;
    // With a content scale of 2, a frame 640 pixels wide and a stage 320 points wide, perPoint is
    // 4, so an x of 32 becomes column 128.
    const int left = int(std::lround(area.x * perPoint));
    const int top = int(std::lround(area.y * perPoint));
    const int side = int(std::lround(area.width * perPoint));
    const int tall = int(std::lround(area.height * perPoint));
    // Zero bytes fill the cut first, so any part of the area beyond the frame stays transparent
    // and the result keeps the full requested size.
    engine::RgbaImage cut{side, tall, std::vector<std::uint8_t>(std::size_t(side) * tall * 4, 0)};
    for (int row = 0; row < tall; ++row) {
        const int from = top + row;
        if (from < 0 || from >= whole.height)
            continue;
        // Clips the row to the frame: a left of -10 starts the copy at column 10 of the cut.
        const int firstX = std::max(0, -left);
        const int lastX = std::min(side, whole.width - left);
        if (lastX <= firstX)
            continue;
        std::memcpy(&cut.pixels[(std::size_t(row) * side + firstX) * 4],
                    &whole.pixels[(std::size_t(from) * whole.width + left + firstX) * 4],
                    std::size_t(lastX - firstX) * 4);
    }
    return cut;
}

std::optional<std::filesystem::path>
savePhotoToPictures(const engine::Files& files, const engine::RgbaImage& photo, std::int64_t unixTime) {
    const std::filesystem::path folder = files.pictures();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::nullopt;
    // Two photos in one second get numbered instead of replacing each other.
    std::filesystem::path file = folder / fmt::format("zibu-{}.png", unixTime);
    // For time 500 the names tried are zibu-500.png, zibu-500-2.png, zibu-500-3.png and so on.
    for (int copy = 2; std::filesystem::exists(file, error); ++copy)
        file = folder / fmt::format("zibu-{}-{}.png", unixTime, copy);
    if (!photo.savePng(file))
        return std::nullopt;
    return file;
}

} // namespace game

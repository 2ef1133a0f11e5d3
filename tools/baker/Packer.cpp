/*
 * Gives every picture a cell with a margin, looks for the first square that holds all cells, and
 * paints them onto an image trimmed to the space in use. The rectangle's id is the picture's index
 * and ties the two steps together. The rectangles come back from stb_rect_pack in the order given,
 * which keeps the frames in the order of the pictures.
 */
#include "baker/Packer.h"

#include "baker/Svg.h"

#include <fmt/core.h>
#include <stb_rect_pack.h>

namespace baker {
namespace {

constexpr int kPadding = 2;
constexpr int kSizeStep = 128;

bool fitInSquare(std::vector<stbrp_rect>& places, int side) {
    std::vector<stbrp_node> nodes(side);
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), side);
    return stbrp_pack_rects(&context, places.data(), static_cast<int>(places.size())) != 0;
}

Sheet compose(const std::vector<Image>& pictures, const std::vector<stbrp_rect>& places) {
    // Starting from 1 keeps the image from having no size when there are no pictures.
    int width = 1;
    int height = 1;
    for (const auto& place : places) {
        width = std::max(width, place.x + place.w);
        height = std::max(height, place.y + place.h);
    }

    Sheet sheet{Image(width, height)};
    const auto pen = sheet.image.pen();
    for (const auto& place : places) {
        const auto& picture = pictures[place.id];
        const Frame frame{place.x + kPadding, place.y + kPadding, picture.width(), picture.height()};
        cairo_set_source_surface(pen.get(), picture.surface(), frame.x, frame.y);
        // The cell is larger than the picture, and this mode fills the margin with the nearest
        // edge pixel. A 10 by 10 picture in a cell at 0,0 gets a frame at 2,2, and the fill covers
        // 14 by 14.
        cairo_pattern_set_extend(cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
        cairo_rectangle(pen.get(), place.x, place.y, place.w, place.h);
        cairo_fill(pen.get());
        sheet.frames.push_back(frame);
    }
    return sheet;
}

} // namespace

Sheet pack(const std::vector<Image>& pictures, const fs::path& source) {
    std::vector<stbrp_rect> places;
    places.reserve(pictures.size());
    for (int id = 0; const auto& picture : pictures)
        places.push_back(
            {.id = id++, .w = picture.width() + 2 * kPadding, .h = picture.height() + 2 * kPadding});

    // Sides of 128, 256, 384 and so on are tried; a failed try leaves positions that the next one
    // overwrites.
    for (int side = kSizeStep; side <= kLargestPicture; side += kSizeStep) {
        if (fitInSquare(places, side))
            return compose(pictures, places);
    }
    throw FileError(source, fmt::format("does not fit a sheet of {0} by {0} pixels", kLargestPicture));
}

} // namespace baker

/*
 * Lays out every picture found under a folder in a grid, names beneath, and returns the grid as
 * one image. The number of files fixes the grid, so the sheet is allocated before anything is
 * rendered. Each cell moves the origin to its own corner between a save and a restore, so both
 * helpers draw from 0, 0.
 */
#include "baker/ContactSheet.h"

#include "baker/Svg.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

constexpr int kGap = 8;
constexpr int kLabelHeight = 18;

void drawCentred(cairo_t* pen, const Image& picture, double cell) {
    // The 1.0 stops small pictures from being enlarged: in a cell of 100, 200 by 50 is scaled by
    // 0.5, while 40 by 40 stays as it is.
    const double scale = std::min({1.0, cell / picture.width(), cell / picture.height()});
    cairo_save(pen);
    cairo_translate(pen, std::round((cell - picture.width() * scale) / 2),
                    std::round((cell - picture.height() * scale) / 2));
    cairo_scale(pen, scale, scale);
    cairo_set_source_surface(pen, picture.surface(), 0, 0);
    cairo_paint(pen);
    cairo_restore(pen);
}

/// A label that is too long loses its beginning: the end of a path says the most.
void drawLabel(cairo_t* pen, const std::string& label, double cell) {
    cairo_select_font_face(pen, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(pen, 12);
    cairo_text_extents_t extents;
    cairo_text_extents(pen, label.c_str(), &extents);
    const double spare = cell - extents.x_advance;

    cairo_rectangle(pen, 0, cell, cell, kLabelHeight);
    // This clip lasts until the caller restores the pen, so nothing outside the label strip can be
    // drawn after it.
    cairo_clip(pen);
    cairo_set_source_rgb(pen, 0.11, 0.14, 0.27);
    // A spare of 20 starts the text at 10, centred; a spare of -30 starts it at -30, so its end
    // meets the cell's right edge.
    cairo_move_to(pen, std::min(spare / 2, spare), cell + 14);
    cairo_show_text(pen, label.c_str());
}

} // namespace

Image drawContactSheet(const fs::path& folder, const fs::path& paints, int cell) {
    const auto sources = filesUnder(folder, ".svg");
    // An empty list would also make `columns` 0 and the division for `rows` invalid.
    if (sources.empty())
        throw FileError(folder, "holds no pictures");

    const auto count = static_cast<int>(sources.size());
    // Ten files give ceil(3.87) = 4 columns and 3 rows; the minimum keeps a single file from
    // getting 2 columns.
    const int columns = std::min(count, static_cast<int>(std::ceil(std::sqrt(count * 1.5))));
    const int rows = (count + columns - 1) / columns;
    const int stepX = cell + kGap;
    const int stepY = cell + kLabelHeight + kGap;

    Image sheet(columns * stepX + kGap, rows * stepY + kGap);
    const auto pen = sheet.pen();
    // A middle tone, against which both white and dark pictures show.
    cairo_set_source_rgb(pen.get(), 0.62, 0.78, 0.85);
    cairo_paint(pen.get());
    for (int i = 0; i < count; ++i) {
        const auto [row, column] = std::div(i, columns);
        cairo_save(pen.get());
        cairo_translate(pen.get(), kGap + column * stepX, kGap + row * stepY);
        drawCentred(pen.get(), renderSvg(sources[i], paints), cell);
        drawLabel(pen.get(), sources[i].lexically_relative(folder).replace_extension().string(), cell);
        cairo_restore(pen.get());
    }
    return sheet;
}

} // namespace baker

// A picture in memory, transparent at first, that cairo can draw on.
#pragma once

#include "baker/Files.h"

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace baker {

using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

class Image {
public:
    Image(int width, int height);

    int width() const { return cairo_image_surface_get_width(surface()); }
    int height() const { return cairo_image_surface_get_height(surface()); }
    cairo_surface_t* surface() const { return surface_.get(); }
    Pen pen() { return {cairo_create(surface()), cairo_destroy}; }

    /// Opacity from 0 to 1; 0 outside the picture.
    float alphaAt(int x, int y) const;
    void setWhite(int x, int y, float alpha);

    void savePng(const fs::path& file) const;

private:
    std::uint32_t* row(int y) const;

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

} // namespace baker

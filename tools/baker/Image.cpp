/*
 * Wraps a cairo surface of 32-bit pixels, which can be drawn on through a pen or read and set one
 * by one. Direct access goes through row(), which does no range check; alphaAt checks first,
 * whereas setWhite relies on its caller.
 */
#include "baker/Image.h"

#include <algorithm>
#include <cmath>

namespace baker {

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy) {}

float Image::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    return static_cast<float>(row(y)[x] >> 24) / 255;
}

void Image::setWhite(int x, int y, float alpha) {
    // Cairo's pixels are premultiplied: white has its alpha in all four bytes.
    row(y)[x] = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255)) * 0x01010101u;
    // Cairo has to be told of pixels changed behind its back, or it may use stale copies.
    cairo_surface_mark_dirty_rectangle(surface(), x, y, 1, 1);
}

void Image::savePng(const fs::path& file) const {
    if (const auto status = cairo_surface_write_to_png(surface(), file.c_str());
        status != CAIRO_STATUS_SUCCESS)
        throw FileError(file, cairo_status_to_string(status));
}

std::uint32_t* Image::row(int y) const {
    // The stride is in bytes and may exceed four times the width, so it is applied before the cast
    // to pixels.
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface());
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface()) + y * stride);
}

} // namespace baker

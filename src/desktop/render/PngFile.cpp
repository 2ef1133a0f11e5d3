#include "desktop/render/PngFile.h"

#include <png.h>

namespace desktop {

std::optional<engine::RgbaImage> readPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    engine::RgbaImage image{int(png.width), int(png.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace desktop

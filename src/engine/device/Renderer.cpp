#include "engine/device/Renderer.h"

#include <png.h>
#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

Color RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("pixel outside the image");
    const std::uint8_t* pixel = &pixels[(std::size_t(y) * width + x) * 4];
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

bool RgbaImage::savePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * height * 4)
        return false;
    // Written with the library the pictures are read with: it packs a friend's picture or a photo several
    // times faster than the small writer beside the JPEG one, and as tightly.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width);
    png.height = png_uint_32(height);
    png.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_file(&png, file.c_str(), 0, pixels.data(), width * 4, nullptr) != 0;
    png_image_free(&png);
    return written;
}

bool RgbaImage::saveJpg(const std::filesystem::path& file, int quality) const {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * height * 4)
        return false;
    return stbi_write_jpg(file.c_str(), width, height, 4, pixels.data(), quality) != 0;
}

} // namespace engine

/*
 * Decodes a PNG through libpng's simplified interface, from a descriptor wrapped in a stdio
 * stream, and gives nullopt when a step fails.
 */
#include "desktop/render/PngFile.h"

#include "engine/device/PlainFile.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace desktop {

std::optional<engine::RgbaImage> readPng(const std::filesystem::path& file) {
    // A friend's picture lies in the data folder, where anything may stand in its place.
    const int descriptor = engine::openPlainFile(file);
    if (descriptor < 0)
        return std::nullopt;
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(fdopen(descriptor, "rb"), &std::fclose);
    if (!stream) {
        // Once fdopen succeeds, fclose closes the descriptor too; only without a stream must it be
        // closed here.
        close(descriptor);
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&png, stream.get()))
        return std::nullopt;
    // Set after the header is read and before PNG_IMAGE_SIZE, which counts bytes by this format.
    png.format = PNG_FORMAT_RGBA;
    engine::RgbaImage image{int(png.width), int(png.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(png))};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

} // namespace desktop

#include "baker/Svg.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

/// The place just after the opening tag of the root element.
std::size_t startOfBody(const std::string& svg, const fs::path& file) {
    const auto end = svg.find('>', svg.find("<svg"));
    if (end == std::string::npos)
        throw FileError(file, "there is no <svg> element");
    return end + 1;
}

/// On one line, so that the parser's line numbers still fit the picture's own file.
std::string bodyOf(const fs::path& file) {
    const auto svg = readFile(file);
    const auto start = startOfBody(svg, file);
    auto body = svg.substr(start, svg.rfind("</svg>") - start);
    std::ranges::replace(body, '\n', ' ');
    return body;
}

} // namespace

Image renderSvg(const fs::path& source, const fs::path& paints, double scale) {
    auto svg = readFile(source);
    // These would make the result depend on the machine's fonts or on other files.
    for (const char* element : {"<text", "<image"}) {
        if (svg.find(element) != std::string::npos)
            throw FileError(source, fmt::format("{}> is not allowed in a picture", element));
    }
    svg.insert(startOfBody(svg, source), bodyOf(paints));

    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    if (!handle)
        throw FileError(source, error->message);

    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || width <= 0 || height <= 0)
        throw FileError(source, "the <svg> element needs a width and a height");
    const RsvgRectangle area{0, 0, std::ceil(width * scale), std::ceil(height * scale)};
    if (std::max(area.width, area.height) > kLargestPicture)
        throw FileError(source, fmt::format("would be more than {} pixels across", kLargestPicture));

    Image image(static_cast<int>(area.width), static_cast<int>(area.height));
    if (!rsvg_handle_render_document(handle.get(), image.pen().get(), &area, &error))
        throw FileError(source, error->message);
    return image;
}

} // namespace baker

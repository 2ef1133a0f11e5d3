/*
 * Turns a frame's name or number into a Picture that shares the sheet's texture and differs in
 * region and size. A name is first looked up as a number, so both ways end in the same arithmetic.
 * getFrameIndex answers an unknown name with nothing, while frame throws.
 */
#include "engine/display/ImageSheet.h"

#include <stdexcept>

namespace engine {

std::optional<int> SheetDescriptor::getFrameIndex(std::string_view frameName) const {
    const auto found = frameIndex.find(frameName);
    if (found == frameIndex.end())
        return std::nullopt;
    return found->second;
}

ImageSheet::ImageSheet(SheetDescriptor descriptor, Picture whole)
    : descriptor_(std::move(descriptor)), whole_(whole) {}

Picture ImageSheet::frame(std::string_view frameName) const {
    const std::optional<int> number = descriptor_.getFrameIndex(frameName);
    if (!number)
        throw std::out_of_range("the sheet " + descriptor_.name + " has no frame \"" +
                                std::string(frameName) + "\"");
    return frame(*number);
}

Picture ImageSheet::frame(int number) const {
    // Numbers start at 1, so 0 is refused and frame 1 is frames[0].
    if (number < 1 || number > int(descriptor_.frames.size()))
        throw std::out_of_range("the sheet " + descriptor_.name + " has no frame " + std::to_string(number));
    const FrameRect& rect = descriptor_.frames[number - 1];
    // The whole sheet may itself be a region of a larger texture.
    const float sheetWidth =
        descriptor_.sheetContentWidth > 0 ? descriptor_.sheetContentWidth : whole_.pixels.width;
    // Without a content size the picture's own pixels serve. Frame rectangles must use the same
    // units, as only the ratio counts.
    const float sheetHeight =
        descriptor_.sheetContentHeight > 0 ? descriptor_.sheetContentHeight : whole_.pixels.height;
    Picture picture = whole_;
    // For a sheet 1000 wide that fills the right half of a texture, a frame at x 200 starts at 0.5
    // + 0.2 * 0.5 = 0.6.
    picture.uv = {whole_.uv.x + rect.x / sheetWidth * whole_.uv.width,
                  whole_.uv.y + rect.y / sheetHeight * whole_.uv.height,
                  rect.width / sheetWidth * whole_.uv.width, rect.height / sheetHeight * whole_.uv.height};
    picture.pixels = {float(rect.width), float(rect.height)};
    return picture;
}

} // namespace engine

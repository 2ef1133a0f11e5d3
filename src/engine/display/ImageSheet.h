// A sheet of named frames packed into one picture, read from the descriptor that the asset build writes.
#pragma once

#include "engine/display/Picture.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The descriptor of one sheet: its frames in number order and their names.
struct SheetDescriptor {
    std::string name;
    std::vector<FrameRect> frames;
    int sheetContentWidth = 0;
    int sheetContentHeight = 0;
    std::map<std::string, int, std::less<>> frameIndex; // name to 1-based frame number

    std::optional<int> getFrameIndex(std::string_view frameName) const;
};

class ImageSheet {
public:
    ImageSheet(SheetDescriptor descriptor, Picture whole);

    const SheetDescriptor& descriptor() const { return descriptor_; }
    /// The frame of that name; a name the sheet lacks is a fault of the code that asks (it throws).
    Picture frame(std::string_view frameName) const;
    Picture frame(int number) const;
    bool has(std::string_view frameName) const { return descriptor_.frameIndex.contains(frameName); }

private:
    SheetDescriptor descriptor_;
    Picture whole_;
};

} // namespace engine

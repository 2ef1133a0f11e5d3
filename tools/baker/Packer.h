// Packs many small pictures into one.
#pragma once

#include "baker/Image.h"

namespace baker {

struct Frame {
    int x;
    int y;
    int width;
    int height;
};

struct Sheet {
    Image image;
    std::vector<Frame> frames; ///< In the order of the pictures given.
};

/// Each frame's edge pixels are repeated around it, so that smoothing never picks up a neighbour.
/// `source` is named in the error when the pictures are too many for one sheet.
Sheet pack(const std::vector<Image>& pictures, const fs::path& source);

} // namespace baker

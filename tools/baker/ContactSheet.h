// Many pictures side by side with their names, for judging them together.
#pragma once

#include "baker/Image.h"

namespace baker {

/// Shows every SVG in the folder or below, each shrunk if need be to a square of `cell` pixels.
Image drawContactSheet(const fs::path& folder, const fs::path& paints, int cell);

} // namespace baker

// The profile pictures of the game's own social network: a little painted portrait (hair, face, clothes and
// a patterned ground), every choice taken from the account's id, so that each friend keeps one look from
// run to run.
#pragma once

#include "engine/device/Renderer.h"

#include <string_view>

namespace standins {

/// A square picture `size` pixels wide.
engine::RgbaImage makeAvatar(std::string_view id, int size);

} // namespace standins

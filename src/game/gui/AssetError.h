// A picture, sheet, frame or font that the game needs and its resources lack, or hold in a form that cannot
// be read. It is a fault of the build, never of the player: it stops the run, naming what is missing.
#pragma once

#include <stdexcept>

namespace game {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace game

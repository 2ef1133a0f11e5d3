// The pet's photo as pixels: a square of the screen as the player sees it now, and where it is kept (the
// player's pictures folder, and a copy for posting to the social network).
#pragma once

#include "engine/Runtime.h"
#include "game/gui/CustomFramework.h"

#include <filesystem>
#include <optional>

namespace game {

/// Draws the stage now and cuts out `area`, given in content points, at the screen's own resolution.
/// Nothing when the renderer draws no pixels.
std::optional<engine::RgbaImage> captureArea(engine::Runtime& runtime, const CustomFramework& screen,
                                             engine::Box area);

/// Writes the photo as a new PNG in the pictures folder, named after `unixTime`; the file written, or
/// nothing when it cannot be.
std::optional<std::filesystem::path>
savePhotoToPictures(const engine::Files& files, const engine::RgbaImage& photo, std::int64_t unixTime);

/// The copy that the social network posts.
inline constexpr const char* kPostFile = "fbpost.jpg";

} // namespace game

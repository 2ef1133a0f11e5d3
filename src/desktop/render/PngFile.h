// Reading the game's pictures: PNG files of any colour type, as eight-bit RGBA.
#pragma once

#include "engine/device/Renderer.h"

#include <filesystem>
#include <optional>

namespace desktop {

/// The picture in the file; nothing when it is missing or not a PNG. Safe on any thread.
std::optional<engine::RgbaImage> readPng(const std::filesystem::path& file);

} // namespace desktop

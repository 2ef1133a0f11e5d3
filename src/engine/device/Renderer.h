// The device's drawing: it turns a frame's quads into pixels, loads pictures into textures, and captures.
#pragma once

#include "engine/display/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

/// Pixels, four bytes each (red, green, blue, alpha), row by row from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Color at(int x, int y) const;
    /// Writes a PNG; false when the file cannot be written.
    bool savePng(const std::filesystem::path& file) const;
    /// Writes a JPEG, dropping the alpha; false when the file cannot be written.
    bool saveJpg(const std::filesystem::path& file, int quality = 90) const;
};

class Textures {
public:
    virtual ~Textures() = default;
    /// Loads a PNG once; loose pictures share textures. An invalid Picture when the file is missing or bad.
    virtual Picture load(const std::filesystem::path& file) = 0;
    /// Starts reading these pictures beside the run, so that their loads later find them read.
    virtual void prefetch(const std::vector<std::filesystem::path>& /*files*/) {}
    /// Makes a picture from pixels, such as a capture shown again.
    virtual Picture upload(const RgbaImage& image) = 0;
    /// Frees the texture of a picture made by `upload` once nothing shows it; other pictures are kept.
    virtual void release(const Picture& /*picture*/) {}
    /// Lets go of the texture of a picture loaded from this file, when it has one of its own, for a screen
    /// that no longer shows it; pictures packed with others stay. The next load reads the file again into
    /// the same texture, so that pictures taken from it before show it again. True when a texture went.
    virtual bool unload(const std::filesystem::path& /*file*/) { return false; }
    /// What the textures made so far take in video memory.
    virtual std::size_t bytesInUse() const { return 0; }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws the frame to the screen, which shows a stage of `stageSize` points.
    virtual void present(const DrawList& frame, Size stageSize) = 0;
    /// Draws the frame off screen at `pixelWidth` by `pixelHeight`, as the screen would show it upright.
    virtual RgbaImage capture(const DrawList& frame, Size stageSize, int pixelWidth, int pixelHeight) = 0;
    virtual Textures& textures() = 0;
};

} // namespace engine

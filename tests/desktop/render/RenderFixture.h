// A headless window, with ways to draw quads by hand and read the pixels back.
#pragma once

#include "desktop/Window.h"
#include "desktop/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace desktop {

struct RenderFixture : testing::Test {
    static constexpr engine::Size stage{320, 480};

    RenderFixture();
    ~RenderFixture() override;

    /// A picture of one colour, written as a PNG and loaded as the game loads its pictures.
    engine::Picture plainPicture(const std::string& name, engine::Color color, int width = 8, int height = 8);
    engine::Picture pictureFile(const std::string& name, const engine::RgbaImage& image);

    static engine::Quad picture(engine::Box area, const engine::Picture& picture,
                                engine::Color tint = engine::Color::white());
    static engine::Quad shape(engine::QuadShape kind, engine::Box area, engine::Color fill);
    static std::array<engine::Point, 4> corners(engine::Box area);

    /// The frame drawn at one pixel to the point, upright.
    engine::RgbaImage shot(const engine::DrawList& frame, int pixelWidth = 320, int pixelHeight = 480);

    Window window{{.headless = true}};
    GlRenderer& renderer;
    std::filesystem::path folder;
};

/// Colours compared to within a little more than one step of eight bits.
::testing::AssertionResult near(engine::Color actual, engine::Color expected, float tolerance = 0.012f);

} // namespace desktop

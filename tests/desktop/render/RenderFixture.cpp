/*
 * Sets up a hidden window, its renderer and a temporary folder, and gives tests short ways to make
 * pictures and quads. A picture is written as a PNG and loaded back through the renderer's
 * textures, so its pixels take the same path as a file from disk. Tests put the quads in a draw
 * list and read the result back as an image.
 */
#include "RenderFixture.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace desktop {

using engine::Box;
using engine::Color;
using engine::Quad;

namespace {

/// A folder of the test's own: the same test run at once by another build or another run of the suite
/// must not find its pictures there, nor take them away when it ends.
std::filesystem::path newFolder() {
    // The six X's must stay at the end, as mkdtemp writes the unique letters over them in place.
    // The test's name is there only while a test runs, so the fixture cannot be built outside one.
    std::string pattern = (std::filesystem::temp_directory_path() /
                           fmt::format("zibu-render-{}-XXXXXX",
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                              .string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the test's pictures");
    return pattern;
}

} // namespace

// The window is declared before the renderer and so exists when the reference is bound to it. A
// renderer of another type makes the cast throw.
RenderFixture::RenderFixture()
    : renderer(dynamic_cast<GlRenderer&>(window.renderer())), folder(newFolder()) {}

RenderFixture::~RenderFixture() {
    std::filesystem::remove_all(folder);
}

engine::Picture RenderFixture::plainPicture(const std::string& name, Color color, int width, int height) {
    engine::RgbaImage image{width, height, {}};
    // Channels must lie between 0 and 1. A half becomes 127.5, rounds to 128 and reads back as
    // 0.502, within the default tolerance of near().
    for (int i = 0; i < width * height; ++i)
        for (float c : {color.r, color.g, color.b, color.a})
            image.pixels.push_back(std::uint8_t(std::lround(c * 255)));
    return pictureFile(name, image);
}

engine::Picture RenderFixture::pictureFile(const std::string& name, const engine::RgbaImage& image) {
    const std::filesystem::path file = folder / (name + ".png");
    EXPECT_TRUE(image.savePng(file));
    engine::Picture loaded = renderer.textures().load(file);
    EXPECT_TRUE(loaded.valid()) << file;
    return loaded;
}

std::array<engine::Point, 4> RenderFixture::corners(Box area) {
    return {
        {{area.x, area.y}, {area.right(), area.y}, {area.right(), area.bottom()}, {area.x, area.bottom()}}};
}

Quad RenderFixture::picture(Box area, const engine::Picture& picture, Color tint) {
    Quad quad;
    quad.corners = corners(area);
    quad.texture = picture.texture;
    quad.uv = picture.uv;
    quad.tint = tint;
    // Kept apart from the corners: a test may move the corners afterwards while the shape keeps
    // its own measure.
    quad.size = {area.width, area.height};
    return quad;
}

Quad RenderFixture::shape(engine::QuadShape kind, Box area, Color fill) {
    Quad quad;
    quad.corners = corners(area);
    quad.shape = kind;
    quad.tint = fill;
    quad.size = {area.width, area.height};
    return quad;
}

engine::RgbaImage RenderFixture::shot(const engine::DrawList& frame, int pixelWidth, int pixelHeight) {
    return renderer.capture(frame, stage, pixelWidth, pixelHeight);
}

::testing::AssertionResult near(Color actual, Color expected, float tolerance) {
    const bool close =
        std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format(
               "got ({:.3f}, {:.3f}, {:.3f}, {:.3f}), wanted ({:.3f}, "
               "{:.3f}, {:.3f}, {:.3f})",
               actual.r, actual.g, actual.b, actual.a, expected.r, expected.g, expected.b, expected.a);
}

} // namespace desktop

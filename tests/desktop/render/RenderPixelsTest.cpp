/*
 * Draws small scenes and compares single pixels with colours worked out by hand: filters and
 * tints, shape edges, clips, blending, packed strips, early reads and captures of several sizes.
 * Most tests walk a table of cases, build a draw list for each and probe the image that shot()
 * returns, where the untouched stage is black. Probes keep clear of edges unless the edge itself
 * is the subject. The last test goes through present() instead, and reads the window's own pixels
 * from a callback.
 */
#include "RenderFixture.h"
#include "desktop/render/Gl.h"

namespace desktop {
namespace {

using engine::Blend;
using engine::Box;
using engine::Color;
using engine::ColorMatrix;
using engine::DrawList;
using engine::Point;
using engine::QuadShape;

using RenderPixels = RenderFixture;

constexpr Color black = Color::black();
constexpr Color white = Color::white();
constexpr Color red{1, 0, 0, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color blue{0, 0, 1, 1};

// Three rows of four, for the red, green and blue that come out: the first three values weigh the
// red, green and blue that go in, the fourth is added as it is.
ColorMatrix rows(std::array<float, 12> values) {
    return {values};
}

/// Output = dark + (light - dark) x luminance: what a duotone filter does.
ColorMatrix duotone(Color dark, Color light) {
    // The weights add up to one, so white gives exactly the light colour and black the dark one.
    const float weights[3] = {0.299f, 0.587f, 0.114f};
    ColorMatrix m;
    const float darks[3] = {dark.r, dark.g, dark.b};
    const float lights[3] = {light.r, light.g, light.b};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            m.rows[row * 4 + column] = (lights[row] - darks[row]) * weights[column];
        // The constant column: what is left when the picture is black.
        m.rows[row * 4 + 3] = darks[row];
    }
    return m;
}

TEST_F(RenderPixels, FiltersActOnThePictureThenTheTintMultiplies) {
    // The cherry red of the palette: its matrix keeps white white, so the tint shows as it is. Tinting
    // first and filtering after would give olive (0.62, 0.52, 0.02).
    const ColorMatrix cherry =
        rows({0.42f, -0.26f, 0.83f, 0, 0.23f, 0.97f, -0.2f, 0, -0.57f, 0.97f, 0.59f, 0});
    const Color cherryTint{0.99f, 0.38f, 0.37f, 1};
    // Greys the picture, half way, into shades of blue.
    const ColorMatrix halfBlue = rows({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0.1495f, 0.2935f, 0.557f, 0});
    struct Case {
        const char* what;
        Color picture;
        ColorMatrix matrix;
        Color tint;
        Color seen;
    };
    // Duotone on grey: luminance 0.5 gives red 0.5 + 0.5 x 0.5 = 0.75 and green 0 + 1 x 0.5 = 0.5.
    // The silhouette has equal dark and light, so its weights are all zero and only the constant
    // is left. Pure red through the half blue matrix reads its first column: 0.5, 0, 0.1495.
    const Case cases[] = {
        {"white tinted red", white, {}, red, red},
        {"cherry on white", white, cherry, cherryTint, {0.980f, 0.380f, 0.366f, 1}},
        // Red 0.29, green 0.715, blue below zero, which stays at zero: then the tint.
        {"cherry on orange", {1, 0.5f, 0, 1}, cherry, cherryTint, {0.287f, 0.272f, 0, 1}},
        {"duotone on black", black, duotone({0.5f, 0, 0, 1}, {1, 1, 0, 1}), white, {0.5f, 0, 0, 1}},
        {"duotone on white", white, duotone({0.5f, 0, 0, 1}, {1, 1, 0, 1}), white, {1, 1, 0, 1}},
        {"duotone on grey",
         {0.5f, 0.5f, 0.5f, 1},
         duotone({0.5f, 0, 0, 1}, {1, 1, 0, 1}),
         white,
         {0.75f, 0.5f, 0, 1}},
        {"a flat silhouette",
         red,
         duotone({0, 0.62f, 0.84f, 1}, {0, 0.62f, 0.84f, 1}),
         white,
         {0, 0.62f, 0.84f, 1}},
        {"monotone half way", red, halfBlue, white, {0.5f, 0, 0.1495f, 1}},
        {"tint alpha over black", white, {}, {1, 0, 0, 0.5f}, {0.5f, 0, 0, 1}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        // A new name for each case gives it a file of its own, so that no case is drawn with the
        // colour of the one before.
        engine::Quad quad =
            picture({10, 10, 100, 100}, plainPicture("p" + std::to_string(index++), c.picture), c.tint);
        quad.matrix = c.matrix;
        frame.add(quad);
        EXPECT_TRUE(near(shot(frame).at(60, 60), c.seen));
    }
}

TEST_F(RenderPixels, ShapesHaveSmoothEdges) {
    struct Probe {
        Point at;
        Color seen;
        float tolerance = 0.012f;
    };
    struct Case {
        const char* what;
        engine::Quad quad;
        std::vector<Probe> probes;
    };
    // White covering half a pixel of the black stage.
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    engine::Quad rounded = shape(QuadShape::Rectangle, {100, 100, 100, 100}, white);
    rounded.cornerRadius = 20;
    engine::Quad outlined = shape(QuadShape::Rectangle, {100, 100, 100, 100}, white);
    outlined.strokeWidth = 4;
    outlined.stroke = red;
    // The fill has no alpha, so inside the ring the black stage shows through.
    engine::Quad ring = shape(QuadShape::Circle, {100, 100, 100, 100}, {1, 1, 1, 0});
    ring.strokeWidth = 3;
    ring.stroke = blue;
    // Centred on a pixel's middle, so that the edge passes through pixel centres.
    const engine::Quad disc = shape(QuadShape::Circle, {110.5f, 190.5f, 100, 100}, white);
    engine::Quad paintedDisc = picture({100, 100, 100, 100}, plainPicture("paint", green));
    paintedDisc.shape = QuadShape::Circle;
    // A bar filled to a thousandth: its box keeps its size while the stage squeezes it to a sliver.
    engine::Quad sliver = shape(QuadShape::Rectangle, {100, 100, 100, 20}, white);
    // Only the corners shrink. A tenth of a point now stands for 100 units of the box, so one
    // pixel across spans 1000 of them; an edge softened by that measure would spill far beyond the
    // bar. The probes lie 10 and 40 pixels above it, 10 below and 3 to its right.
    sliver.corners = {Point{100, 100}, Point{100.1f, 100}, Point{100.1f, 120}, Point{100, 120}};

    // Probes name pixels, whose centres lie half a point further on. With a radius of 20 the
    // corner's circle is centred on (120, 120), and pixel (104, 104) is about 21.9 from it, so
    // empty. The disc's centre is (160.5, 240.5) and its edge crosses x = 210.5, the middle of
    // pixel 210: half covered, hence grey, with a wider tolerance. Pixels 208 and 212 lie two
    // points to either side of that edge.
    const Case cases[] = {
        {"plain rectangle",
         shape(QuadShape::Rectangle, {100, 100, 100, 100}, white),
         {{{100, 100}, white}, {{199, 199}, white}, {{99, 150}, black}, {{200, 150}, black}}},
        {"rounded corners are empty",
         rounded,
         {{{101, 101}, black},
          {{104, 104}, black},
          {{150, 100}, white},
          {{100, 150}, white},
          {{150, 150}, white}}},
        {"outline inside the edge", outlined, {{{101, 150}, red}, {{103, 150}, red}, {{106, 150}, white}}},
        {"disc",
         disc,
         {{{160, 240}, white},
          {{210, 240}, grey, 0.1f},
          {{212, 240}, black},
          {{208, 240}, white},
          {{112, 192}, black}}},
        {"ring with an empty middle", ring, {{{150, 101}, blue}, {{150, 150}, black}, {{101, 101}, black}}},
        {"disc filled with a picture",
         paintedDisc,
         {{{150, 150}, green}, {{101, 101}, black}, {{150, 101}, green}}},
        {"a sliver's smooth edge stays within a pixel of it",
         sliver,
         {{{100, 90}, black}, {{100, 60}, black}, {{100, 130}, black}, {{103, 110}, black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        frame.add(c.quad);
        const engine::RgbaImage image = shot(frame);
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(near(image.at(int(probe.at.x), int(probe.at.y)), probe.seen, probe.tolerance))
                << "at " << probe.at.x << ", " << probe.at.y;
    }
}

TEST_F(RenderPixels, ContainersClipUprightAndTurned) {
    // A square turned 45 degrees about (160, 240), reaching 50 points out along each axis.
    const std::array<Point, 4> diamond{{{160, 190}, {210, 240}, {160, 290}, {110, 240}}};
    struct Case {
        const char* what;
        std::vector<std::array<Point, 4>> containers;
        std::vector<Point> inside;
        std::vector<Point> outside;
    };
    // A point is in the diamond when its distances from the centre along x and y add up to at most
    // 50: (180, 260) gives 40, (195, 205) gives 70. The latter is still within the diamond's
    // bounding box, so clipping to that box would fail. In the nested case (120, 210) is only in
    // the square and (205, 240) only in the diamond, so both clips must hold at once.
    const Case cases[] = {
        {"upright",
         {corners({100, 200, 100, 100})},
         {{101, 201}, {198, 298}},
         {{99, 250}, {150, 199}, {201, 250}}},
        {"turned",
         {diamond},
         {{160, 240}, {205, 240}, {160, 194}, {180, 260}},
         {{195, 205}, {130, 270}, {215, 240}}},
        {"nested",
         {corners({100, 200, 100, 100}), diamond},
         {{150, 250}, {160, 210}},
         {{120, 210}, {205, 240}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        for (const auto& box : c.containers)
            frame.pushClip(box);
        // Reaches past every container on all sides, so any edge that shows comes from a clip.
        frame.add(shape(QuadShape::Rectangle, {60, 140, 200, 200}, white));
        // One pop for each push; a clip left open would hide the red square that follows.
        for (std::size_t i = 0; i < c.containers.size(); ++i)
            frame.popClip();
        frame.add(shape(QuadShape::Rectangle, {0, 400, 20, 20}, red)); // after the container: not clipped
        const engine::RgbaImage image = shot(frame);
        for (Point p : c.inside)
            EXPECT_TRUE(near(image.at(int(p.x), int(p.y)), white)) << "at " << p.x << ", " << p.y;
        for (Point p : c.outside)
            EXPECT_TRUE(near(image.at(int(p.x), int(p.y)), black)) << "at " << p.x << ", " << p.y;
        EXPECT_TRUE(near(image.at(10, 410), red));
    }
}

TEST_F(RenderPixels, LayersComposeLikePaint) {
    struct Layer {
        Color fill;
        Blend blend = Blend::Normal;
    };
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        Color seen;
    };
    // Normal blending gives fill x alpha + what lies below x (1 - alpha): two halves of blue take
    // white's red and green from 1 to 0.5 to 0.25. Additive keeps what lies below and adds fill x
    // alpha: 0.5, 0.2 and 0 each gain 0.5. The result stays opaque in both.
    const Case cases[] = {
        {"half white over red", {{red}, {{1, 1, 1, 0.5f}}}, {1, 0.5f, 0.5f, 1}},
        {"two halves of blue over white",
         {{white}, {{0, 0, 1, 0.5f}}, {{0, 0, 1, 0.5f}}},
         {0.25f, 0.25f, 1, 1}},
        {"light added to grey",
         {{{0.5f, 0.5f, 0.5f, 1}}, {{0.25f, 0.25f, 0.25f, 1}, Blend::Additive}},
         {0.75f, 0.75f, 0.75f, 1}},
        {"half the light added",
         {{{0.5f, 0.2f, 0, 1}}, {{1, 1, 1, 0.5f}, Blend::Additive}},
         {1, 0.7f, 0.5f, 1}},
        {"nothing at alpha zero", {{green}, {{1, 0, 0, 0}}}, green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList frame;
        for (const Layer& layer : c.layers) {
            engine::Quad quad = shape(QuadShape::Rectangle, {0, 0, 100, 100}, layer.fill);
            quad.blend = layer.blend;
            frame.add(quad);
        }
        EXPECT_TRUE(near(shot(frame).at(50, 50), c.seen));
    }
}

TEST_F(RenderPixels, StretchedStripsTakeNothingFromTheirNeighbours) {
    // Strips packed between red pictures, stretched far beyond their size.
    struct Case {
        int width;
        int height;
    };
    // So thin that nearly every stretched pixel lies within half a texel of the strip's edge,
    // where smooth sampling would mix in a neighbour.
    const Case cases[] = {{1, 8}, {2, 8}, {8, 2}, {2, 2}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const engine::Picture before = plainPicture("before" + std::to_string(index), red, 6, 6);
        const engine::Picture strip = plainPicture("strip" + std::to_string(index), green, c.width, c.height);
        // The number goes up only here, after the three pictures of a case have shared it.
        const engine::Picture after = plainPicture("after" + std::to_string(index++), red, 6, 6);
        // Without a shared texture there would be no red nearby to leak in, and the test would
        // prove nothing.
        ASSERT_EQ(strip.texture, before.texture);
        ASSERT_EQ(strip.texture, after.texture);
        DrawList frame;
        frame.add(picture({10, 10, 100, 100}, strip));
        const engine::RgbaImage image = shot(frame);
        // Runs through the middle both ways, from the first covered pixel, 10, to the last, 109,
        // since a leak shows most at the ends.
        for (int i = 10; i < 110; ++i) {
            ASSERT_TRUE(near(image.at(i, 60), green)) << "across, at " << i;
            ASSERT_TRUE(near(image.at(60, i), green)) << "down, at " << i;
        }
    }
}

TEST_F(RenderPixels, PicturesReadBeforeTheTexturesExistDrawAsIfLoadedThen) {
    // Half-transparent red: the early read must multiply the colour by alpha as a load does.
    engine::RgbaImage image{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 0)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // The PNG holds the colour unmultiplied: full red at alpha 128, which over the black stage
        // gives 128 / 255, about 0.5.
        image.pixels[i] = 255;
        image.pixels[i + 3] = 128;
    }
    const std::filesystem::path file = folder / "early.png";
    ASSERT_TRUE(image.savePng(file));
    // Never written: a file that cannot be read must give an invalid picture and leave the others
    // in the same batch whole.
    const std::filesystem::path missing = folder / "missing.png";

    // Read as the window opens; a prefetch of the same file later starts nothing new.
    renderer.glTextures().adopt(startReading({file, missing, file}));
    // The extra dot spells the path of the same file in another way.
    renderer.textures().prefetch({folder / "." / "early.png"});
    const engine::Picture early = renderer.textures().load(file);
    ASSERT_TRUE(early.valid());
    EXPECT_FALSE(renderer.textures().load(missing).valid());
    EXPECT_EQ(renderer.textures().load(file).texture, early.texture);

    DrawList frame;
    frame.add(picture({0, 0, 100, 100}, early));
    EXPECT_TRUE(near(shot(frame).at(50, 50), {128 / 255.f, 0, 0, 1}));
}

TEST_F(RenderPixels, CapturesAreUprightAtAnySize) {
    DrawList frame;
    // Red and blue sit in opposite corners, so an image upside down or mirrored would have black
    // where the first and last pixels are probed.
    frame.add(shape(QuadShape::Rectangle, {0, 0, 160, 120}, red));
    frame.add(shape(QuadShape::Rectangle, {160, 360, 160, 120}, blue));
    for (int scale : {1, 2}) {
        const engine::RgbaImage image = shot(frame, 320 * scale, 480 * scale);
        ASSERT_EQ(image.width, 320 * scale);
        ASSERT_EQ(image.height, 480 * scale);
        EXPECT_TRUE(near(image.at(0, 0), red));
        // The last red pixel, and below it the first one past the corner: at scale 2 these are
        // (319, 239) and (320, 240).
        EXPECT_TRUE(near(image.at(160 * scale - 1, 120 * scale - 1), red));
        EXPECT_TRUE(near(image.at(160 * scale, 120 * scale), black));
        EXPECT_TRUE(near(image.at(320 * scale - 1, 480 * scale - 1), blue));
    }
}

TEST_F(RenderPixels, TheScreenShowsTheStageWithBarsAndTurnedWhileSideways) {
    // What present() leaves in the window's 640x960 drawable, read just before it would be shown.
    engine::RgbaImage seen{640, 960, std::vector<std::uint8_t>(640 * 960 * 4)};
    // The first callback does nothing and the second copies the pixels. It holds a reference to
    // the image, which must therefore outlive this renderer and keep its size.
    GlRenderer screen([] {},
                      [&seen] {
                          glReadPixels(0, 0, seen.width, seen.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                       seen.pixels.data());
                      });
    const auto at = [&seen](int x, int y) { return seen.at(x, seen.height - 1 - y); }; // GL rows go up
    DrawList frame;
    frame.add(shape(QuadShape::Rectangle, {0, 0, 40, 40}, red));          // the stage's top left
    frame.add(shape(QuadShape::Rectangle, {280, 0, 40, 40}, blue));       // its top right
    frame.add(shape(QuadShape::Rectangle, {-100, 100, 100, 100}, green)); // off the stage

    screen.setScreen(640, 960, engine::Orientation::Portrait);
    // Here the stage fills the drawable at two pixels a point, without bars: the blue square
    // covers x from 560 to 639.
    screen.present(frame, stage);
    EXPECT_TRUE(near(at(10, 10), red));
    EXPECT_TRUE(near(at(630, 10), blue));
    EXPECT_TRUE(near(at(320, 480), black));

    // Sideways the 480x320 stage fills the width at 4/3 pixels a point, between bars 267 pixels high.
    screen.setScreen(640, 960, engine::Orientation::Landscape);
    screen.present(frame, stage);
    EXPECT_TRUE(near(at(10, 275), blue)); // the stage's right edge runs along the top
    EXPECT_TRUE(near(at(10, 685), red));
    EXPECT_TRUE(near(at(630, 685), black));
    // Column 200 is 150 points down the stage, level with the green rectangle, which would cover
    // the bar from about 693 to 827 if it were not cut off. So the probe at 700 is the one that
    // would catch it.
    for (int y : {10, 250, 700, 950})
        EXPECT_TRUE(near(at(200, y), black)) << "on the bar at " << y; // nothing off the stage shows there
}

} // namespace
} // namespace desktop

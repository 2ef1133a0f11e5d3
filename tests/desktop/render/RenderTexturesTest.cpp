/*
 * Checks how textures are shared, let go and counted. Pictures are loaded through the fixture,
 * then the textures' byte count and the texture each picture names are compared before and after a
 * change, and a draw list shows what is really on them. A picture holds its texture by name, so a
 * draw list built earlier can be drawn again after an unload and a reload.
 */
#include "RenderFixture.h"

namespace desktop {
namespace {

using engine::Color;
using engine::DrawList;

using RenderTextures = RenderFixture;

constexpr Color white = Color::white();
constexpr Color red{1, 0, 0, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color blue{0, 0, 1, 1};

TEST_F(RenderTextures, APictureOfItsOwnIsLetGoAndReadAgainIntoTheTextureItsPicturesName) {
    engine::Textures& textures = renderer.textures();
    const engine::Picture wide = plainPicture("wide", red, 1100, 8); // over 1024: a texture of its own
    const engine::Picture small = plainPicture("small", green);
    // Counted with both pictures loaded, so that the reload at the end must come back to exactly
    // this.
    const std::size_t before = textures.bytesInUse();
    DrawList frame;
    frame.add(picture({0, 0, 320, 100}, wide));
    frame.add(picture({0, 200, 100, 100}, small));
    EXPECT_TRUE(near(shot(frame).at(50, 50), red));

    // A packed picture stays; the wide one's texture goes, once.
    EXPECT_FALSE(textures.unload(folder / "small.png"));
    EXPECT_TRUE(textures.unload(folder / "wide.png"));
    EXPECT_FALSE(textures.unload(folder / "wide.png"));
    EXPECT_EQ(textures.bytesInUse(), before - 1100 * 8 * 4);
    // The frame still names the texture that is gone; its quad is then drawn in its plain white
    // tint.
    const engine::RgbaImage without = shot(frame);
    EXPECT_TRUE(near(without.at(50, 50), white));
    EXPECT_TRUE(near(without.at(50, 250), green));
    // A photo made meanwhile takes a texture of its own, not the one the wide picture will come back to.
    const engine::Picture photo = textures.upload(without);
    EXPECT_NE(photo.texture, wide.texture);
    // Gives the photo's bytes back, or the last count would not match the first.
    textures.release(photo);

    const engine::Picture again = textures.load(folder / "wide.png");
    EXPECT_EQ(again.texture, wide.texture);
    EXPECT_EQ(again.uv.width, wide.uv.width);
    EXPECT_EQ(textures.bytesInUse(), before);
    EXPECT_TRUE(near(shot(frame).at(50, 50), red));
}

TEST_F(RenderTextures, ABigPictureTheAtlasHasNoRoomForStartsASmallerOneThatSmallPicturesShare) {
    engine::Textures& textures = renderer.textures();
    engine::Picture first;
    for (int i = 0; i < 4; ++i) {
        const engine::Picture big = plainPicture("big" + std::to_string(i), red, 1000, 1000);
        if (i == 0)
            first = big;
        ASSERT_EQ(big.texture, first.texture) << "four fill the first atlas";
    }
    const std::size_t before = textures.bytesInUse();
    const engine::Picture fifth = plainPicture("fifth", blue, 1000, 1000);
    EXPECT_NE(fifth.texture, first.texture);
    // Measured before the small picture is loaded: the new atlas is 1024 pixels a side at four
    // bytes each.
    EXPECT_EQ(textures.bytesInUse(), before + 1024 * 1024 * 4);
    // The big picture leaves 24 pixels free along the side of that atlas, enough for one of 8 x 8.
    const engine::Picture small = plainPicture("after", green);
    EXPECT_EQ(small.texture, fifth.texture);

    DrawList frame;
    frame.add(picture({0, 0, 100, 100}, fifth));
    frame.add(picture({0, 200, 100, 100}, small));
    const engine::RgbaImage image = shot(frame);
    // Both ends and the middle of each square, as a wrong place in the atlas would show first near
    // the edges.
    for (int at : {1, 50, 98}) {
        EXPECT_TRUE(near(image.at(at, at), blue)) << at;
        EXPECT_TRUE(near(image.at(at, 200 + at), green)) << at;
    }
}

} // namespace
} // namespace desktop

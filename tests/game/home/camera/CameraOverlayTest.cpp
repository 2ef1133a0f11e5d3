/*
 * Opens the camera overlay over a running home, works its buttons and checks which files are
 * written and which missions are counted. The buttons' tap handlers are called directly, and a
 * wait then lets the overlay leave before the results are read. Saved photos are looked up in the
 * pictures folder and the copy for publishing in the temporary folder, both read with stb_image.
 */
#include "game/home/camera/CameraOverlay.h"

#include "game/home/camera/PetPhoto.h"
#include "game/home/topbar/TopBarHost.h"

// The test reads back what the game wrote.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace testing_home {
namespace {

namespace fs = std::filesystem;

class CameraOverlayTest : public TopBarTest {
protected:
    // Needs a journey that open() has started. The reference serves one photo only, since saving
    // or cancelling closes the overlay.
    game::CameraOverlay& snap() {
        auto& scenes = journey->game().runtime().scenes();
        scenes.showOverlay(game::CameraOverlay::kName);
        play("wait 900");
        auto* overlay = dynamic_cast<game::CameraOverlay*>(scenes.overlay());
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
    bool overlayUp() { return journey->game().runtime().scenes().overlay() != nullptr; }
    std::vector<fs::path> photos() {
        std::vector<fs::path> found;
        // With an error code the iterator does not throw on a missing folder, so no photo ever
        // saved simply gives an empty list.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(dataDir / "pictures" / "Zibuville", ignored))
            found.push_back(entry.path());
        return found;
    }
    fs::path postFile() { return journey->game().runtime().platform().files.temporary() / game::kPostFile; }
};

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Pixels lie row by row, four bytes each: in a 512 wide picture (4, 508) starts at byte (508 *
    // 512 + 4) * 4 = 1040400. The coordinates must lie inside the picture.
    engine::Color at(int x, int y) const {
        const auto* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

Png readPng(const fs::path& file) {
    Png png;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds. If the file cannot be opened the result
    // is null and the sizes stay 0, which the size checks of the caller catch.
    unsigned char* pixels = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
    if (pixels) {
        png.rgba.assign(pixels, pixels + std::size_t(png.width) * png.height * 4);
        stbi_image_free(pixels);
    }
    return png;
}

// Allows a difference of about 12 steps out of 255 per channel and leaves alpha out.
bool near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

TEST_F(CameraOverlayTest, ASavedPhotoIsAPngOfTheScreensMiddleWithoutTheCamera) {
    const std::pair<engine::ScreenShape, int> screens[] = {{engine::ScreenShape::Phone, 512},
                                                           {engine::ScreenShape::TallPhone, 512},
                                                           {engine::ScreenShape::Tablet, 512}};
    for (const auto& [shape, side] : screens) {
        SCOPED_TRACE(std::string(engine::screenShapeName(shape)));
        // Pictures and missions are cleared for each screen, so the single photo and the single
        // count belong to this round.
        fs::remove_all(dataDir / "pictures");
        missions.clear();
        journey.reset();
        open({.screen = shape});
        auto& overlay = snap();
        EXPECT_EQ(host().cameraHidden, 1);
        EXPECT_FALSE(overlay.checkbox().isVisible); // no social-network account

        overlay.saveButton().onTap(overlay.saveButton());
        play("wait 700");
        EXPECT_FALSE(overlayUp());
        const auto saved = photos();
        ASSERT_EQ(saved.size(), 1u);
        const Png png = readPng(saved.front());
        ASSERT_EQ(png.width, side);
        ASSERT_EQ(png.height, side);
        // The middle shows the room, not the camera drawn there, nor the flash or the dark backdrop.
        EXPECT_TRUE(near(png.at(side / 2, side / 2), kBackdrop));
        EXPECT_TRUE(near(png.at(4, side - 4), kBackdrop));
        EXPECT_EQ(count(missions, "takePhoto"), 1);
        EXPECT_EQ(count(missions, "sharePhoto"), 0);
        EXPECT_FALSE(fs::exists(postFile()));
    }
}

TEST_F(CameraOverlayTest, PublishingFollowsTheBoxAndStartsTickedAtEveryOpening) {
    open();
    // An account id is what makes the publishing box appear.
    data().userData.facebookID = "10001";
    auto& first = snap();
    EXPECT_TRUE(first.checkbox().isVisible);
    EXPECT_TRUE(first.publishing());
    first.togglePublishing();
    first.saveButton().onTap(first.saveButton());
    play("wait 700");
    EXPECT_EQ(count(missions, "sharePhoto"), 0);
    EXPECT_FALSE(fs::exists(postFile()));

    // The first overlay was left unticked, so a ticked box here shows that the choice is not
    // carried over.
    auto& second = snap();
    EXPECT_TRUE(second.publishing());
    second.saveButton().onTap(second.saveButton());
    play("wait 700");
    EXPECT_EQ(count(missions, "sharePhoto"), 1);
    // Both photos count as taken and both stay in the folder, but only the second was shared.
    EXPECT_EQ(count(missions, "takePhoto"), 2);
    EXPECT_EQ(photos().size(), 2u);
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info(postFile().c_str(), &width, &height, &channels));
    EXPECT_EQ(width, 512);
}

TEST_F(CameraOverlayTest, ACancelledPhotoCountsAsTakenAndStoresNothing) {
    open();
    auto& overlay = snap();
    overlay.cancelButton().onTap(overlay.cancelButton());
    // The save must have no effect once cancel was pressed, or a file would turn up below.
    overlay.saveButton().onTap(overlay.saveButton()); // too late: the overlay is already leaving
    play("wait 700");
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(photos().empty());
    EXPECT_EQ(count(missions, "takePhoto"), 1);
    // The home takes taps again.
    play("tap 160 40\nwait 400");
    // The tap unfolds the top bar, which it could not reach if the overlay still took touches.
    EXPECT_FALSE(host().bar->isFolded());
}

} // namespace
} // namespace testing_home

// The keyboard and a letter page drawn for real on each screen shape and in each language: the title must
// sit inside its window and a full page inside its paper, and a page being typed must draw each line where
// it ends up. With ZIBU_SHOT_FOLDER set, the frames are also written there as PNG files, to be looked at.
#include "StoryFixture.h"
#include "desktop/Window.h"
#include "engine/device/Device.h"
#include "game/gui/keyboard/KeyboardClass.h"
#include "game/gui/letter/LetterClass.h"

#include <fmt/format.h>

#include <cstdlib>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct Language {
    const char* device;
    const char* code;
    /// A long page, as full as a story page gets.
    const char* page;
};

constexpr Language kLanguages[] = {
    {"en", "en",
     "Dear friend,\nthis morning an egg was waiting at my door, as warm as fresh bread. I think it is "
     "looking for someone kind."},
    {"es", "es",
     "Querido amigo:\nesta mañana había un huevo en mi puerta, tibio como el pan recién hecho. Creo que "
     "busca a alguien amable."},
    {"pt", "br",
     "Querido amigo,\nhoje cedo tinha um ovo na minha porta, quentinho como pão saído do forno. Acho que "
     "ele procura alguém gentil."},
};

struct StoryLook : ::testing::TestWithParam<engine::ScreenShape> {};

/// The box a node covers on the stage.
engine::Box onStage(const engine::Group& node) {
    const engine::Box box = node.bounds();
    const engine::Point a = node.toStage({box.x, box.y});
    const engine::Point b = node.toStage({box.right(), box.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool inside(const engine::Box& inner, const engine::Box& outer, float margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
           inner.right() <= outer.right() - margin && inner.bottom() <= outer.bottom() - margin;
}

TEST_P(StoryLook, KeyboardAndPageFitTheirFrames) {
    const engine::ScreenShape shape = GetParam();
    desktop::Window window({.screen = shape, .headless = true});
    const char* folder = std::getenv("ZIBU_SHOT_FOLDER");

    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        StoryFixture story(language.device);
        GUIKit kit(story.baked, window.renderer().textures());
        GUIBuilder builder(story.run, kit, story.texts);
        auto& run = story.run;
        run.setStageSize(engine::stagePoints(shape));
        const CustomFramework screen = setUpScreen(engine::pixelSize(shape), run.scenes().stage());
        auto& stage = run.scenes().stage();
        stage.add<engine::Image>(kit.sheets().frame("tutorialatlas", "light"), 384, 568)
            .setPosition(screen.middleX, screen.middleY);
        const auto save = [&](const std::string& what) {
            if (!folder)
                return;
            const auto pixels = engine::pixelSize(shape);
            const auto image = window.renderer().capture(run.drawFrame(), run.stageSize(), int(pixels.width),
                                                         int(pixels.height));
            const auto file = std::filesystem::path(folder) / fmt::format("{}-{}-{}.png", what, language.code,
                                                                          engine::screenShapeName(shape));
            EXPECT_TRUE(image.savePng(file)) << file;
        };

        KeyboardClass::Factory keyboards(
            {kit, builder, story.sounds, story.texts, screen, story.currentScene});
        auto& keyboard = keyboards.newKeyboard(stage);
        keyboard.setPosition(screen.middleX, screen.middleY);
        story.wait(1100ms);
        for (const char* key : {"caps", "p", "caps", "i"}) {
            story.tapOn(keyboard.key(key));
            story.wait(50ms);
        }
        EXPECT_EQ(keyboard.typedName(), "Pi");
        save("keyboard");
        // The widest name there is stays clear of the counter.
        for (int i = 0; i < 6; ++i)
            story.tapOn(keyboard.key(i % 2 ? "m" : "w"));
        for (const char* key : {"caps", "w", "m"})
            story.tapOn(keyboard.key(key));
        story.wait(150ms);
        EXPECT_EQ(keyboard.typedName(), "PiwmwmwmWM");
        EXPECT_LT(onStage(keyboard.nameLabel()).right(), onStage(keyboard.counter()).x - 4);
        save("keyboard-long");
        const engine::Box windowBox = onStage(keyboard.nameWindow());
        EXPECT_TRUE(inside(onStage(keyboard.title()), windowBox, 24)) << "the title reaches the window's rim";
        EXPECT_TRUE(story.missingTexts.empty());
        keyboard.removeSelf();

        LetterClass::Factory letters({kit, story.sounds, screen});
        auto& letter = letters.newLetter(stage, {"Pipo", language.page});
        letter.start();
        story.wait(1100ms);
        letter.tap();
        letter.tap();
        story.wait(600ms);
        letter.tap();
        ASSERT_EQ(letter.page(), 2);
        ASSERT_EQ(letter.shownGlyphs(), letter.pageGlyphs());
        save("letter");
        // The paper's airmail border takes about 11 points on each side.
        EXPECT_TRUE(inside(onStage(letter.text()), onStage(letter.upperPaper()), 12))
            << "the page's text runs onto the border";
    }
}

/// The leftmost column of `image` within `area` (in pixels) that holds the letter's dark ink; -1 when none.
int firstInkColumn(const engine::RgbaImage& image, const engine::Box& area) {
    for (int x = int(area.x); x < int(area.right()); ++x)
        for (int y = int(area.y); y < int(area.bottom()); ++y) {
            const engine::Color pixel = image.at(x, y);
            if (pixel.r < 0.4f && pixel.g < 0.4f && pixel.b < 0.55f && pixel.b > pixel.r)
                return x;
        }
    return -1;
}

// The window draws every step while a page types. A line being typed must show its first glyph on the
// paper where the finished line starts: a short centred line does not begin at the box's left edge.
// It opens a real window, so it runs with the renderer's tests, beside which the leak checker stays off.
TEST(RenderLetterTyping, APartLineIsDrawnWhereTheFinishedLineStands) {
    desktop::Window window({.headless = true});
    StoryFixture story;
    GUIKit kit(story.baked, window.renderer().textures());
    auto& run = story.run;
    const auto shape = engine::ScreenShape::Phone;
    run.setStageSize(engine::stagePoints(shape));
    const CustomFramework screen = setUpScreen(engine::pixelSize(shape), run.scenes().stage());
    LetterClass::Factory letters({kit, story.sounds, screen});
    auto& letter = letters.newLetter(run.scenes().stage(), {"Dear friend,\nit is me,\nPipo."});
    letter.start();
    for (int i = 0; i < 120 && letter.page() == 0; ++i) {
        story.steps(1);
        window.present(run.drawFrame());
    }
    ASSERT_EQ(letter.page(), 1);

    const auto pixels = engine::pixelSize(shape);
    const float perPoint = pixels.width / run.stageSize().width;
    const auto shot = [&] {
        return window.renderer().capture(run.drawFrame(), run.stageSize(), int(pixels.width),
                                         int(pixels.height));
    };
    // Each line's band across the paper, in pixels, from the finished layout.
    BitmapText& text = letter.text();
    const engine::Box paper = onStage(letter.upperPaper());
    const auto band = [&](int line) {
        const engine::Box glyphs = onStage(*text.line(line));
        return engine::Box{(paper.x + 12) * perPoint, glyphs.y * perPoint, (paper.width - 24) * perPoint,
                           glyphs.height * perPoint};
    };
    std::vector<int> typedAt(std::size_t(text.numLines()), -1);
    while (!letter.hasFinishedText) {
        story.steps(1);
        window.present(run.drawFrame());
        for (int line = 0; line < text.numLines(); ++line) {
            int shown = 0;
            for (int i = 0; i < text.line(line)->numChildren(); ++i)
                shown += text.line(line)->child(i).isVisible;
            // Caught with its first two glyphs, before the line is whole.
            if (shown == 2 && typedAt[std::size_t(line)] < 0)
                typedAt[std::size_t(line)] = firstInkColumn(shot(), band(line));
        }
    }
    const auto finished = shot();
    for (int line = 0; line < text.numLines(); ++line) {
        SCOPED_TRACE(line);
        const int whole = firstInkColumn(finished, band(line));
        ASSERT_GE(whole, 0);
        EXPECT_NEAR(typedAt[std::size_t(line)], whole, 1) << "the line moved when it ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StoryLook,
                         ::testing::Values(engine::ScreenShape::Phone, engine::ScreenShape::Tablet),
                         [](const auto& shape) {
                             return std::string(shape.param == engine::ScreenShape::Phone ? "Phone"
                                                                                          : "Tablet");
                         });

} // namespace
} // namespace game::testing

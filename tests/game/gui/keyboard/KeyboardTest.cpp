// The naming keyboard, driven by taps on its keys as the player makes them.
#include "../letter/StoryFixture.h"
#include "game/gui/keyboard/KeyboardClass.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct KeyboardTest : ::testing::Test, StoryFixture {
    KeyboardTest() {
        keyboard.setPosition(screen.middleX, screen.middleY);
        wait(1100ms); // built, shown after 500 ms, slid in 500 ms later
    }

    /// Taps the keys in turn; a word in braces is a key that does something, such as "{caps}".
    void keys(std::string_view sequence) {
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            std::string key(1, sequence[i]);
            if (sequence[i] == '{') {
                const auto end = sequence.find('}', i);
                key = std::string(sequence.substr(i + 1, end - i - 1));
                i = end;
            } else if (sequence[i] == ' ') {
                key = "space";
            }
            tapOn(keyboard.key(key));
            wait(120ms);
        }
    }

    KeyboardClass::Factory factory{{kit, builder, sounds, texts, screen, currentScene}};
    KeyboardClass& keyboard = factory.newKeyboard(stage());
};

TEST_F(KeyboardTest, SlidesInAndTypesWhatTheKeysSay) {
    EXPECT_EQ(keyboard.keysPanel().y, keyboard.panelRestY());
    EXPECT_EQ(keyboard.nameWindow().y, KeyboardClass::kWindowRestY);
    EXPECT_EQ(keyboard.counter().text(), "0/10");
    EXPECT_TRUE(keyboard.blockOK().isVisible) << "ok is greyed while the name is too short";
    EXPECT_TRUE(missingTexts.empty());

    keys("{caps}z{caps}ib");
    EXPECT_EQ(keyboard.typedName(), "Zib");
    EXPECT_EQ(keyboard.nameLabel().text(), "Zib");
    EXPECT_EQ(keyboard.counter().text(), "3/10");
    EXPECT_FALSE(keyboard.blockOK().isVisible);

    // Caps changes only the letters, and stays on until tapped again; its key stays lit meanwhile.
    keys("{caps}_.-q");
    EXPECT_TRUE(keyboard.capsOn());
    EXPECT_TRUE(keyboard.key("caps").isVisible);
    EXPECT_EQ(keyboard.typedName(), "Zib_.-Q");
    keys("{caps}{back}{back}");
    EXPECT_FALSE(keyboard.key("caps").isVisible);
    EXPECT_EQ(keyboard.typedName(), "Zib_.");
    EXPECT_EQ(heard.count("keyboard_key"), 13);
}

TEST_F(KeyboardTest, APressedKeyLightsForATenthOfASecond) {
    tapOn(keyboard.key("m"));
    EXPECT_TRUE(keyboard.key("m").isVisible);
    wait(110ms);
    EXPECT_FALSE(keyboard.key("m").isVisible);
}

TEST_F(KeyboardTest, TenCharactersAreTheMostYetEveryTapSounds) {
    keys("abc de fgh");
    ASSERT_EQ(keyboard.typedName(), "abc de fgh");
    keys("x ");
    EXPECT_EQ(keyboard.typedName(), "abc de fgh");
    EXPECT_EQ(keyboard.counter().text(), "10/10");
    EXPECT_EQ(heard.count("keyboard_key"), 12);
    keys("{back}z");
    EXPECT_EQ(keyboard.typedName(), "abc de fgz");
}

TEST_F(KeyboardTest, AWideNameStaysClearOfTheCounter) {
    const auto leftOf = [](const BitmapText& text) { return text.x + text.bounds().x; };
    const auto rightOf = [](const BitmapText& text) { return text.x + text.bounds().right(); };
    const BitmapText& name = keyboard.nameLabel();
    const float fullSize = name.fontSize();
    keys("{caps}wwwwwwwwww");
    ASSERT_EQ(keyboard.typedName(), "WWWWWWWWWW");
    EXPECT_LT(rightOf(name), leftOf(keyboard.counter()));
    EXPECT_NEAR(leftOf(name), -rightOf(name), 1) << "still centred on the box";

    keys("{back}{back}{back}{back}{back}{back}");
    EXPECT_EQ(name.fontSize(), fullSize) << "a name that fits again is set at full size";
}

TEST_F(KeyboardTest, OkIsRefusedBelowThreeAndAcceptedOnceAtThree) {
    keys("zi{ok}");
    EXPECT_TRUE(scene.names.empty());
    EXPECT_TRUE(keyboard.blockOK().isVisible);
    EXPECT_EQ(heard.count("keyboard_key"), 3) << "a refused ok still sounds";
    EXPECT_EQ(keyboard.keysPanel().y, keyboard.panelRestY());

    keys("b");
    for (int i = 0; i < 4; ++i)
        tapOn(keyboard.key("ok"));
    EXPECT_EQ(scene.names, std::vector<std::string>{"zib"});
    EXPECT_EQ(heard.count("keyboard_key"), 5) << "keys are ignored once the name is taken";

    // While it slides away, what lies under the fingers types nothing.
    tapOn(keyboard.key("q"));
    wait(600ms);
    EXPECT_EQ(keyboard.keysPanel().y, keyboard.panelHiddenY());
    EXPECT_EQ(keyboard.nameWindow().y, KeyboardClass::kWindowHiddenY);
    EXPECT_EQ(keyboard.typedName(), "zib");

    // Shown again, it holds the name as it was and takes keys again.
    keyboard.showKeyboard();
    wait(550ms);
    EXPECT_EQ(keyboard.nameLabel().text(), "zib");
    keys("{back}{back}{back}   {ok}");
    EXPECT_EQ(scene.names, (std::vector<std::string>{"zib", "   "})) << "spaces are a name too";
}

} // namespace
} // namespace game::testing

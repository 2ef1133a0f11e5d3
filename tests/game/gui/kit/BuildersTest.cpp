/*
 * Pins down the measures, sheet frames, colours and timing of what the GUI builders make, from
 * windows and panels to price tags, the loading label and scrolling lists. Still pieces are built
 * and measured at once, while moving ones are read between waits, so their checks depend on exact
 * durations. Pictures are identified by comparing them with a frame looked up in the global sheet.
 * The scrolling tests build on the same fixture and add a window filled with rows and a finger
 * that drags in small steps.
 */
#include "KitFixture.h"
#include "game/gui/ColorList.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

struct Builders : KitFixture {
    /// Whether the picture drawn is that frame of the global sheet.
    bool shows(const engine::Image& image, std::string_view frame) {
        // Looks the frame up in the same kit the builders draw from, so equal pictures share a
        // texture and have the same place in it, and exact float comparison is enough.
        const engine::Picture expected = kit.sheets().frame("globalatlas", frame);
        const engine::Box uv = image.picture().uv;
        return image.picture().texture == expected.texture && uv.x == expected.uv.x &&
               uv.y == expected.uv.y && uv.width == expected.uv.width;
    }

    // textsIn() can be called here because the base fixture, with its database already
    // initialised, is complete before this member is built.
    GUIBuilder builder{run, kit, textsIn("en")};
    GUIButtonBuilder buttonBuilder{kit};
};

TEST_F(Builders, AWindowIsTwoMirroredHalvesAroundItsInnerHeight) {
    struct Case {
        float size;
        WindowColor color;
        std::string_view top, mid, bottom;
    };
    // Size 0 is the smallest case: the window is then nothing but its top and bottom pieces, 128
    // high together.
    for (const Case& each :
         {Case{0, WindowColor::Blue, "popup_top", "popup_mid", "popup_bottom"},
          Case{256, WindowColor::Green, "store_top", "store_mid", "store_bottom"},
          Case{86, WindowColor::Orange, "socialpopup_top", "socialpopup_mid", "socialpopup_bottom"}}) {
        auto window = builder.newGenericWindowWithSizeAndColor(each.size, each.color);
        // The size passed counts only the inner part. A size of 256 gives a window 384 high, and
        // 86 gives 214, whose top edge is then at -107.
        EXPECT_FLOAT_EQ(window->height(), each.size + 128) << each.top;
        EXPECT_FLOAT_EQ(window->width(), 296);
        const engine::Box box = window->bounds();
        EXPECT_FLOAT_EQ(box.y, -(each.size + 128) / 2) << "centred on its origin";
        const WindowBackground& frame = window->background;
        EXPECT_TRUE(shows(frame.topLeft, each.top) && shows(frame.topRight, each.top));
        EXPECT_TRUE(shows(frame.centerLeft, each.mid) && shows(frame.centerRight, each.mid));
        EXPECT_TRUE(shows(frame.bottomLeft, each.bottom) && shows(frame.bottomRight, each.bottom));
        // The right half reuses the left half's frames, flipped by a negative scale, which is why
        // the checks above expect one frame name for both sides.
        for (const engine::Image* right : {&frame.topRight, &frame.centerRight, &frame.bottomRight})
            EXPECT_FLOAT_EQ(right->xScale, -1);
        // Each half is 296 / 2 = 148 wide, so a left piece centred at -74 ends exactly at 0.
        EXPECT_FLOAT_EQ(frame.topLeft.x + 74, 0) << "the halves meet in the middle";
        EXPECT_FLOAT_EQ(frame.centerLeft.height(), each.size);
    }
    EXPECT_EQ(builder.newGenericWindowWithSizeAndColor()->size, 256.f);
}

// A scene that keeps each flag it is given, so a test sees how often it was told as well as what.
struct Recorded : GameScene {
    using GameScene::GameScene;
    void setShowingPopup(bool showing) override { shows.push_back(showing); }
    std::vector<bool> shows;
};

TEST_F(Builders, AWindowClosedWithoutThePresenterTellsItsScene) {
    run.scenes().add("friends", [](engine::Runtime& runtime) { return std::make_unique<Recorded>(runtime); });
    run.scenes().gotoScene("friends");
    auto& scene = dynamic_cast<Recorded&>(*run.scenes().current());
    auto made = builder.newGenericWindowWithSizeAndColor(54);
    // Taken before the move below. Moving the pointer hands over ownership but leaves the window
    // where it is, so the reference stays good until the window is destroyed.
    GenericWindow& window = *made;
    // The window remembers the scene that was current when it was built, so the scene has to be
    // entered first.
    EXPECT_EQ(window.actualScene, &scene);
    stage().adopt(std::move(made), std::nullopt);
    window.setPosition(160, 240);
    // A turned window must still drop down the screen: y has to grow although the window's own
    // axes are rotated.
    window.rotation = 90;
    // Turns false when the window is destroyed, so the end can be checked without touching the
    // window itself.
    engine::Handle<GenericWindow> alive(window);

    int done = 0;
    builder.hideAndDestroyWindowWithOnComplete(window, [&] { ++done; });
    wait(100ms);
    EXPECT_GT(window.y, 240);
    EXPECT_LT(window.alpha, 1);
    EXPECT_EQ(done, 0);
    // At 100 ms the window is on its way down and fading; at 210 ms it is gone and the callback
    // has run once.
    wait(110ms);
    EXPECT_FALSE(alive);
    EXPECT_EQ(done, 1);
    // Exactly one call, with false: closing this way never reports the popup as showing.
    EXPECT_EQ(scene.shows, std::vector<bool>{false});
}

TEST_F(Builders, APanelHangsFromTheTopOfItsMiddle) {
    auto& panel = builder.createEmbossedSquareWithSize(stage(), 48);
    EXPECT_FLOAT_EQ(panel.width(), 256);
    // The origin is the top edge of the middle piece: the top piece reaches 17 above it and the
    // bottom piece 17 below the middle. For a size of 48 the panel runs from -17 to 65, which is
    // 82 high.
    EXPECT_FLOAT_EQ(panel.bounds().y, -17);
    EXPECT_FLOAT_EQ(panel.height(), 48 + 34);
    EXPECT_TRUE(shows(panel.top, "bar_bg1") && shows(panel.middle, "bar_bg3") &&
                shows(panel.bottom, "bar_bg2"));
}

TEST_F(Builders, SmallButtonsComeInThreeColours) {
    struct Case {
        ButtonColor color;
        std::string_view frame;
        float width, fontSize;
        engine::Color edge;
    };
    for (const Case& each : {Case{ButtonColor::Green, "button_green", 106, 20, ColorList::normalGreenText},
                             Case{ButtonColor::Red, "button_red", 106, 20, ColorList::redBoldColor},
                             Case{ButtonColor::Blue, "button_blue", 125, 16, ColorList::normalBlueText}}) {
        SmallButton& button = kit.buttons().newSmallButton(stage(), each.color, "OK");
        EXPECT_TRUE(shows(button.image, each.frame));
        EXPECT_FLOAT_EQ(button.image.width(), each.width);
        EXPECT_FLOAT_EQ(button.image.height(), 38);
        // The caption is two labels with the same words: the bold one gives the coloured edge, and
        // the white one is set 1.5 points to its left.
        EXPECT_EQ(button.textLabelBold.color(), each.edge);
        EXPECT_EQ(button.textLabelRegular.color(), engine::Color::white());
        EXPECT_EQ(button.textLabelBold.font(), "ZibuBold");
        EXPECT_FLOAT_EQ(button.textLabelRegular.fontSize(), each.fontSize);
        EXPECT_FLOAT_EQ(button.textLabelBold.toStage({0, 0}).x - button.textLabelRegular.toStage({0, 0}).x,
                        1.5f);
        EXPECT_FLOAT_EQ(button.textLabelRegular.toStage({0, 0}).y - button.toStage({0, 0}).y, -5);
        EXPECT_TRUE(button.active());
        EXPECT_EQ(button.overrideSound, "button");
    }
    // Called without a caption, the builder writes this placeholder rather than leaving the label
    // empty.
    EXPECT_EQ(kit.buttons().newSmallButton(stage()).textLabelRegular.text(), "undefined");
}

TEST_F(Builders, PriceTagsAndRowFrames) {
    PriceLabel& coins = buttonBuilder.newVirtualCoinsLabelWithAmount(stage(), 250);
    EXPECT_TRUE(shows(coins.background, "store_green"));
    EXPECT_EQ(coins.priceLabel.text(), "250");
    EXPECT_EQ(coins.priceLabel.color(), ColorList::boldGreenText);
    // The tag's coin begins at x 26.75: the amount ends a few points before it, never touching it.
    const float end = coins.priceLabel.x + coins.priceLabel.bounds().right();
    // With the coin at 26.75, the two bounds keep the gap between 3.75 and 7.75 points, so the
    // amount neither touches the coin nor drifts away from it.
    EXPECT_LE(end, 23) << "the digits crowd the coin";
    EXPECT_GE(end, 19);

    PriceLabel& money = buttonBuilder.newRealMoneyLabelWithAmount(stage(), "$0.99");
    EXPECT_TRUE(shows(money.background, "store_orange"));
    EXPECT_EQ(money.priceLabel.color(), engine::Color::white());
    // Adds up to the horizontal centre of the drawn text, which has to lie between 0 and 2:
    // without a coin to avoid, the amount is centred.
    EXPECT_NEAR(money.priceLabel.x + money.priceLabel.bounds().x + money.priceLabel.width() / 2, 1, 1);

    MarketButtonFrame& row =
        buttonBuilder.newMarketButtonFrameOfSizeAndColor(stage(), MarketFrameSize::Small);
    EXPECT_FLOAT_EQ(row.width(), 256);
    EXPECT_FLOAT_EQ(row.height(), 40);
    // Small rows have no divider, so code that handles both sizes must expect a null pointer here.
    EXPECT_EQ(row.divImage, nullptr);
    MarketButtonFrame& product =
        buttonBuilder.newMarketButtonFrameOfSizeAndColor(stage(), MarketFrameSize::Large);
    EXPECT_FLOAT_EQ(product.height(), 64);
    ASSERT_NE(product.divImage, nullptr);
    EXPECT_TRUE(shows(*product.divImage, "div_blue") && shows(product.backGroundRight, "subcategory"));

    BigButtonBackground& big = buttonBuilder.newBigButtonOfColorWithTextOfSize(stage(), 150);
    // The size passed is not the full width: 150 comes out 42 points wider.
    EXPECT_FLOAT_EQ(big.width(), 192);
    EXPECT_FLOAT_EQ(big.height(), 41);
    EXPECT_FLOAT_EQ(big.rightPart.xScale, -1);
}

TEST_F(Builders, TheLoadingLabelSpinsOnceAndKeepsItsAngle) {
    LoadingLabel& label = builder.newLoadingLabel(stage());
    EXPECT_FALSE(label.isVisible);
    EXPECT_EQ(label.textLabel.text(), "Loading...");
    EXPECT_TRUE(shows(label.image, "loading"));

    // Stopping a label that was never started must do no harm.
    label.stopWaiting();
    EXPECT_FALSE(label.isVisible);
    label.startWaiting();
    // Started twice on purpose. A second spin on top of the first would double the speed and bring
    // the angle to 360 at the check below.
    label.startWaiting();
    EXPECT_TRUE(label.isVisible);
    wait(750ms);
    EXPECT_NEAR(label.image.rotation, 180, 2) << "one spin at an even speed, not two";
    // A turn takes 1500 ms, so 750 ms gives 180 degrees. After 2250 ms the total is 540, and the
    // remainder by 360 makes the check hold whether or not the label wraps its angle.
    wait(1500ms);
    EXPECT_NEAR(std::fmod(label.image.rotation, 360.f), 180, 2) << "and it goes on";
    label.stopWaiting();
    const float stopped = label.image.rotation;
    wait(500ms);
    EXPECT_FLOAT_EQ(label.image.rotation, stopped);
    label.startWaiting();
    // A quarter of the 1500 ms turn, hence the 90 degrees added to the angle at which it stopped.
    wait(375ms);
    EXPECT_NEAR(label.image.rotation, stopped + 90, 2) << "the next spin starts where the last one stopped";
}

/// A window with a list of rows 50 high in a container 200 high, at the screen's centre.
struct Scrolling : Builders {
    GenericWindow& windowWithRows(int rows) {
        auto made = builder.newGenericWindowWithSizeAndColor(256);
        GenericWindow& window = *made;
        stage().adopt(std::move(made), std::nullopt);
        window.setPosition(160, 240);
        // Comes before the rows, which are added to the window's itemDisplayGroup, and before
        // itemContainer is moved to the centre.
        builder.insertItemContainerInWindowWithSize(window, 200);
        window.itemContainer->y = 0;
        for (int i = 0; i < rows; ++i) {
            auto& row = window.itemDisplayGroup->add<engine::Rectangle>(260.f, 50.f);
            row.setAnchor(0.5f, 0);
            // Rows hang from their top edge, and the container, 200 high around 0, begins at -100.
            // Row 0 therefore starts at the container's top, and row 9 starts at 350 and ends at
            // 400.
            row.y = -100 + 50.f * float(i);
        }
        builder.insertMovementBehaviourInWindow(window);
        return window;
    }
    /// A finger that goes down at the centre and moves by `dy` in steps of 10 points.
    void drag(float dy, bool release = true) {
        // With release set to false the finger stays down at the end, and the caller has to lift
        // it. A step follows each event, so every move is handled in a step of its own.
        engine::Point at{160, 240};
        run.input().press(at, run.time());
        steps(1);
        // Whole steps only: -40 makes four moves, and a remainder below 10 would be dropped.
        const int moves = int(std::abs(dy) / 10);
        for (int i = 0; i < moves; ++i) {
            at.y += dy > 0 ? 10 : -10;
            run.input().move(at, run.time());
            steps(1);
        }
        if (release) {
            run.input().release(at, run.time());
            steps(1);
        }
    }
    // 0 is the top of the list; scrolling towards its end makes the value negative.
    float listY(GenericWindow& window) { return window.itemDisplayGroup->y; }
};

TEST_F(Scrolling, TheListFollowsTheFingerWithinItsRange) {
    GenericWindow& window = windowWithRows(10); // the lowest position: -500 + 190 - 20 = -330
    drag(-100);
    EXPECT_FLOAT_EQ(listY(window), -100);
    wait(600ms);
    EXPECT_FLOAT_EQ(listY(window), -100) << "no coasting: it stays where the finger left it";

    // From -100 the finger asks for -400, which is 70 beyond the end at -330. At 0.15 that adds
    // 10.5 points, or somewhat more when each step is rounded to a whole point, hence a range
    // instead of one value.
    drag(-300);
    EXPECT_LT(listY(window), -340);
    EXPECT_GT(listY(window), -360) << "70 points beyond the end it follows at 0.15, point by whole point";
    EXPECT_EQ(listY(window), std::round(listY(window)));
    wait(500ms);
    EXPECT_NEAR(listY(window), -330, 0.5) << "and settles at the end in 500 ms";

    // 330 of the 400 points bring the list from its end back to the top; the other 70 pull it past
    // the top with the same resistance.
    drag(400);
    EXPECT_GT(listY(window), 0);
    wait(500ms);
    EXPECT_NEAR(listY(window), 0, 0.5);
}

TEST_F(Scrolling, AShortOrEmptyListSpringsBackToTheTop) {
    // Two rows are 100 high in a container of 200, so there is nothing to scroll; no rows at all
    // is the edge case.
    for (int rows : {2, 0}) {
        GenericWindow& window = windowWithRows(rows);
        drag(-40, false);
        // Four moves of 10 points give 1.5 each at 0.15. Each is rounded to 2, which makes 8 and
        // not the 6 that rounding the whole drag would give.
        EXPECT_FLOAT_EQ(listY(window), -8) << "a list that cannot scroll only gives at 0.15";
        // The finger is lifted where the drag ended, 40 above the centre, so that the release
        // itself adds no movement.
        run.input().release({160, 200}, run.time());
        steps(1);
        wait(500ms);
        EXPECT_NEAR(listY(window), 0, 0.5) << rows;
        // Takes the window away so that the next round's drag meets only its own list.
        window.removeSelf();
    }
}

TEST_F(Scrolling, TapsStillReachTheRowsBeneathTheDragArea) {
    GenericWindow& window = windowWithRows(4);
    KitButton& row = kit.buttons().newEmptyButton(*window.itemDisplayGroup);
    // An empty button has no face of its own; the rectangle gives the tap something to hit.
    row.add<engine::Rectangle>(100.f, 40.f);
    int taps = 0;
    row.onTap = [&](KitButton&) { ++taps; };
    // Brings the drag area above the rows, the hard case: the tap lands on it first and must still
    // get through to the button.
    window.itemContainer->toFront(*window.touchDetector);
    tap({160, 240});
    wait(250ms);
    EXPECT_EQ(taps, 1);
}

} // namespace
} // namespace game::testing

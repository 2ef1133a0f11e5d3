// The kid as the player meets it: its faces for each mood, its clothes, and every animation ending with the
// kid free and standing at rest, also when the player interrupts it, and leaving nothing behind.
#include "KidFixture.h"
#include "game/gui/ColorList.h"

#include <functional>
#include <set>

namespace game::kidtesting {
namespace {

using namespace std::chrono_literals;

/// How many of the faces show, and which one.
std::vector<int> shownFaces(const PlayerKidView& kid) {
    // Numbers count from 1 while the array counts from 0, so {6} means faces[5]. Any alpha above 0
    // counts, so a face that is still fading out is listed next to the new one and fails a
    // comparison with a single number.
    std::vector<int> shown;
    for (int i = 0; i < kid::kFaceCount; ++i)
        if (kid.faces[i]->alpha > 0)
            shown.push_back(i + 1);
    return shown;
}

// Works as shownFaces does, for the body outlines: {1} is bodies[0], the standing one that the kid
// must return to.
std::vector<int> shownBodies(const PlayerKidView& kid) {
    std::vector<int> shown;
    for (int i = 0; i < kid::kBodyCount; ++i)
        if (kid.bodies[i]->alpha > 0)
            shown.push_back(i + 1);
    return shown;
}

// x may be off by 2 but y and rotation by just 0.5: a part meant for x 12 passes at 13.5, while
// one that is a whole point too low fails. `what` names the part in the message.
void expectAt(const engine::Node& node, float x, float y, float rotation, const char* what) {
    EXPECT_NEAR(node.x, x, 2) << what;
    EXPECT_NEAR(node.y, y, 0.5) << what;
    EXPECT_NEAR(node.rotation, rotation, 0.5) << what;
}

struct KidViewTest : KidFixture {
    /// Free, standing, breathing, with every part back at its resting place.
    void expectFreeAndAtRest(const std::string& after) {
        // Adds `after` to each failure below, which is how a failed part is traced to its
        // animation or to the random story that led there.
        SCOPED_TRACE(after);
        PlayerKidView& k = kid();
        EXPECT_FALSE(controller.isAnimating);
        EXPECT_FALSE(controller.isEating);
        EXPECT_FALSE(controller.isPatting);
        EXPECT_FALSE(controller.isSleeping);
        EXPECT_FALSE(controller.isJumping);
        EXPECT_FALSE(controller.isScreaming);
        EXPECT_TRUE(controller.isBreathing);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // queue.
        EXPECT_TRUE(controller.actionQueue().empty()) << int(controller.actionQueue().front());
        EXPECT_DOUBLE_EQ(k.breathVel, PlayerStageView::kAwakeBreath);
        // Which face shows depends on the mood, so just their number is checked here; the body has
        // to be outline 1 in any mood.
        EXPECT_EQ(shownFaces(k).size(), 1u);
        EXPECT_EQ(shownBodies(k), std::vector<int>{1});
        // The resting places are relative to the parent group and written out here, so moving a
        // part in the view means changing its numbers here too.
        expectAt(k.characterGroup, 0, 0, 0, "body");
        EXPECT_NEAR(k.characterGroup.xScale, 1, 0.02);
        EXPECT_NEAR(k.characterGroup.yScale, 1, 0.02);
        expectAt(k.wingGroup, -54, -72, 0, "wings");
        expectAt(k.antennaGroup, -44, -132, 0, "antennae");
        expectAt(k.earGroup, -30, -124, 0, "ears");
        expectAt(k.taleGroup, -46, -31, 0, "tail");
        expectAt(k.glassGroup, -36, -100, 0, "glasses");
        expectAt(k.eyesGroup, 12, -99, 0, "eyes");
        expectAt(k.arm, -37, -54, 0, "arm");
        expectAt(k.footLeft, -23, -23, 0, "left foot");
        expectAt(k.footRight, 23, -23, 0, "right foot");
        EXPECT_EQ(float(k.arm.alpha), 1);
        EXPECT_EQ(float(k.eyesGroup.alpha), 1);
        EXPECT_TRUE(k.footLeft.isVisible);
        // The tongue and the additional arms belong to animations. One of them still showing here
        // means that an interrupted animation was not tidied up, even if the flags above are
        // right.
        EXPECT_EQ(float(k.tongue.alpha), 0);
        EXPECT_EQ(float(k.armGame.alpha), 0);
        EXPECT_EQ(float(k.arm1.alpha), 0);
        EXPECT_EQ(float(k.arm2.alpha), 0);
        EXPECT_NEAR(k.shadowGroup.yScale, 1, 0.01);
        EXPECT_FALSE(k.plushGroup.isVisible);
        EXPECT_TRUE(k.bellyGroup.isVisible);
        EXPECT_TRUE(k.stickerGroup.isVisible);
        EXPECT_EQ(float(k.eyeLeftSleep.alpha), 0);
    }
    /// Keeps the idle draw away while an animation settles.
    void holdIdling() { controller.actionCounter = 1'000'000; }
};

TEST_F(KidViewTest, EachMoodShowsItsFaceAndEyes) {
    struct Mood {
        const char* name;
        std::array<int, 5> needs; // health, food, energy, happiness, social
        // The table moves needs away from a neutral 60: 10 is low enough to show as trouble and 90
        // in all five gives the smile. A single low need brings its own sign, while all five low
        // bring bags, upset lids and thermometer together, without the drooping lids of a sad kid.
        int face;
        bool smiling, droopingLids, bags, upsetLids, thermometer;
    };
    const Mood moods[] = {
        {"content", {60, 60, 60, 60, 60}, 2, false, false, false, false, false},
        {"super happy", {90, 90, 90, 90, 90}, 1, true, false, false, false, false},
        {"sad", {60, 60, 60, 10, 60}, 3, false, true, false, false, false},
        {"lonely", {60, 60, 60, 60, 10}, 3, false, true, false, false, false},
        {"tired", {60, 60, 10, 60, 60}, 2, false, false, true, false, false},
        {"sick", {10, 60, 60, 60, 60}, 2, false, false, false, false, true},
        {"disregarded", {10, 10, 10, 10, 10}, 3, false, false, true, true, true},
    };
    for (const Mood& mood : moods) {
        SCOPED_TRACE(mood.name);
        // Set before showKid, so that the view is built with these needs; the wait then lets the
        // change of face finish before shownFaces expects a single one.
        data.userStats.needs = mood.needs;
        PlayerKidView& k = showKid();
        wait(800);
        EXPECT_EQ(shownFaces(k), std::vector<int>{mood.face});
        EXPECT_EQ(shownBodies(k), std::vector<int>{1});
        // The smiling eyes and the open eyes exclude each other, so exactly one of the two may be
        // seen.
        EXPECT_EQ(k.eyeLeftSmile.alpha > 0, mood.smiling);
        EXPECT_EQ(k.eyeLeft.group.alpha > 0, !mood.smiling);
        EXPECT_EQ(k.thermometer.alpha > 0.5f, mood.thermometer);
        if (!mood.smiling) { // the lids lie in the open eyes
            EXPECT_EQ(k.eyeLeft.upperLid->alpha > 0, mood.droopingLids);
            EXPECT_EQ(k.eyeRight.bag.alpha > 0, mood.bags);
            EXPECT_EQ(k.eyeLeft.upsetLid.alpha > 0, mood.upsetLids);
            EXPECT_EQ(k.eyeRight.upsetLid.alpha > 0, mood.upsetLids);
            EXPECT_EQ(k.eyeLeft.contentUp->alpha, 0);
        }
        controller.cleanView();
    }
}

TEST_F(KidViewTest, TheLyingOutlineTurnsFaceBodyAndDirtAndKeepsTheClothesSquash) {
    PlayerKidView& k = showKid();
    // Face 6 with body 3 squashes the belly clothes to 0.35. It comes first so that the next call
    // has a squash to keep: asking for the lying outline alone would not show whether it leaves
    // the scale as it was.
    k.setFaceAndBody(6, 3);
    EXPECT_FLOAT_EQ(k.bellyGroup.yScale, 0.35f);
    k.setFaceAndBody(7, 4);
    EXPECT_EQ(shownFaces(k), std::vector<int>{7});
    EXPECT_EQ(shownBodies(k), std::vector<int>{4});
    // Face 7 and body 4, counted from 0. Both have to be turned by the same 90 degrees, or the
    // head would not match the lying body.
    EXPECT_FLOAT_EQ(k.faces[6]->rotation, 90);
    EXPECT_FLOAT_EQ(k.bodies[3]->rotation, 90);
    EXPECT_FLOAT_EQ(k.bellyGroup.yScale, 0.35f);
    // Each dirt picture fits certain outlines, so the one for body 4 must be the only one of the
    // three switched on.
    EXPECT_TRUE(k.dirtyImage4.isVisible);
    EXPECT_FALSE(k.dirtyImage1_2.isVisible);
    EXPECT_FALSE(k.dirtyImage3.isVisible);
}

TEST_F(KidViewTest, ClothesGoOnlyIntoTheirOwnSlotAndAnUnknownBodyColourGivesTheDefault) {
    const auto wing = items().getProductsCatalogByCategory("wings_bird");
    const auto catEars = items().getProductsCatalogByCategory("ears_cat");
    // front() below needs at least one row in each category, so an empty one ends the test here.
    ASSERT_FALSE(wing.empty());
    ASSERT_FALSE(catEars.empty());
    data.productsEquiped[EquipSlot::Wing] = wing.front().product_id;
    // A restored row with ears in the glasses slot, and a colour the catalog lacks.
    data.productsEquiped[EquipSlot::Glass] = catEars.front().product_id;
    data.productsEquiped[EquipSlot::BodyColor] = 987654;
    PlayerKidView& k = showKid();

    // The wing sits in its own slot and is worn. The ears are neither drawn at the glasses nor
    // moved over to the ear group: a row in the wrong slot is simply left out.
    EXPECT_EQ(k.wingGroup.numChildren(), 1);
    EXPECT_EQ(k.glassGroup.numChildren(), 0);
    EXPECT_EQ(k.earGroup.numChildren(), 0);
    const auto skyblue = items().getProductPropertiesByDescription("clothes_bodycolor_skyblue");
    ASSERT_TRUE(skyblue);
    // The default is written back into the progress data as well as drawn, so the unknown id
    // 987654 is gone after the kid has been built.
    EXPECT_EQ(data.productsEquiped[EquipSlot::BodyColor], skyblue->product_id);
    const game::ItemColor& dye = ColorList::itemColor("skyblue");
    for (engine::Painted* part : k.bodyColorParts(true))
        EXPECT_EQ(part->fill, dye.tint) << part->name;

    // Trying ears on puts them on the head, tinted, over their untinted base.
    controller.applyPersonalization(catEars.front());
    // An assertion that stops the test, because child(0) below needs the garment to be there.
    ASSERT_EQ(k.earGroup.numChildren(), 1);
    auto& worn = dynamic_cast<engine::Group&>(k.earGroup.child(0));
    // A tinted garment is a group of two pictures, and their order matters: the base lies first,
    // the tinted frame after it.
    ASSERT_EQ(worn.numChildren(), 2);
    EXPECT_EQ(worn.child(0).name, "base");
    EXPECT_EQ(worn.child(1).name, "frame");
}

// A belly is tinted halfway to white, with the colour's full matrix; the shadow takes the shade of the
// wallpaper of the room the pet is in, whatever hangs in the other rooms.
TEST_F(KidViewTest, ABellyIsLighterAndTheShadowTakesTheRoomsWallpaper) {
    data.productsEquiped[EquipSlot::Belly] = 1603;  // a mouse belly in mustard
    data.productsEquiped[EquipSlot::Hall] = 502;    // juicy
    data.productsEquiped[EquipSlot::Kitchen] = 511; // malibu
    // Room 1 takes its wallpaper from the Hall slot and room 2 from the Kitchen slot, as the
    // shadow checks below show.
    data.actualRoom = 1;
    PlayerKidView& k = showKid();

    const game::ItemColor& mustard = ColorList::itemColor("mustard");
    ASSERT_EQ(k.bellyGroup.numChildren(), 1);
    auto& belly = dynamic_cast<engine::Image&>(dynamic_cast<engine::Group&>(k.bellyGroup.child(0)).child(0));
    // Halfway to white is (c + 1) / 2 for each channel: a green of 0.95 becomes 0.975 and a blue
    // of 0.35 becomes 0.675, while a red of 1 stays 1.
    EXPECT_FLOAT_EQ(belly.fill.r, 1);
    EXPECT_FLOAT_EQ(belly.fill.g, 0.975f);
    EXPECT_FLOAT_EQ(belly.fill.b, 0.675f);
    EXPECT_EQ(belly.filter, engine::ColorMatrix::weights(mustard.matrix)) << "the full matrix all the same";

    // Compares the colour channels alone: the expected fill is rebuilt from red, green and blue,
    // so an alpha in the wallpaper's shade plays no part.
    const auto expectShadow = [&k](std::string_view theme) {
        const engine::Color shade = ColorList::wallpaperColor(theme).shadow;
        EXPECT_EQ(k.shadowImage.fill, engine::Color::rgb(shade.r, shade.g, shade.b)) << theme;
    };
    expectShadow("juicy");
    // New wallpaper in the kitchen while the pet is in the hall: the refresh has to leave the
    // shadow at juicy. Only the change of room below brings in summer.
    data.productsEquiped[EquipSlot::Kitchen] = 513; // summer
    controller.updateShadowColor();
    expectShadow("juicy");
    data.actualRoom = 2;
    controller.updateShadowColor();
    expectShadow("summer");
}

/// What the player or the kid itself starts, each run to its end.
struct Animation {
    const char* name;
    std::function<void(KidViewTest&)> start;
    // Counted from the return of `start`, so waits inside `start` are not part of it: the meal has
    // 500 ms with the mouth open and then 4000 ms from the bite.
    int lastsMs;
};

// Returns a new list on each call, so a test can add entries of its own without changing what the
// others run. What is listed here has to end with the kid at rest; animations that hold a pose
// don't belong in it.
std::vector<Animation> animations() {
    return {
        {"fart jump", [](KidViewTest& t) { t.kid().showAnimationFart(); }, 2100},
        {"happy jump", [](KidViewTest& t) { t.kid().showHappyJumpAnimation(); }, 1600},
        {"scream", [](KidViewTest& t) { t.kid().showScreamAnimation(); }, 1700},
        {"begging", [](KidViewTest& t) { t.kid().askForFood(); }, 1900},
        {"refusal", [](KidViewTest& t) { t.controller.showNotHungryAnimation(); }, 1800},
        {"meal",
         [](KidViewTest& t) {
             t.controller.isAboutToEat();
             // Gives the mouth time to open, so that the bite meets a kid that is ready for it.
             t.wait(500);
             t.controller.eat();
         },
         4000},
        {"food taken away",
         [](KidViewTest& t) {
             t.controller.isAboutToEat();
             t.wait(500);
             t.controller.didNotEat();
         },
         1200},
        {"patting",
         [](KidViewTest& t) {
             t.controller.startPatting();
             t.wait(1500);
             t.controller.endPatting();
         },
         1000},
        {"sleep and wake",
         [](KidViewTest& t) {
             // The first argument is the light, 0 for off and 1 for on; the second asks for the
             // change at once. Without it the kid goes through its whole way to bed, hence 4000 ms
             // here against 400 ms in the instant case below.
             t.controller.setSleeping(0, false);
             t.wait(4000);
             // These checks sit in the middle of the animation because the sleeping state is gone
             // by the time `start` returns control to the test for its final checks. They also run
             // in each round of the release test.
             EXPECT_TRUE(t.controller.isSleeping);
             EXPECT_EQ(shownFaces(t.kid()), std::vector<int>{7});
             EXPECT_TRUE(t.kid().plushGroup.isVisible);
             t.controller.setSleeping(1, false);
         },
         1500},
        {"instant sleep and wake",
         [](KidViewTest& t) {
             t.controller.setSleeping(0, true);
             t.wait(400);
             EXPECT_DOUBLE_EQ(t.kid().breathVel, PlayerStageView::kAsleepBreath);
             t.controller.setSleeping(1, true);
         },
         100},
    };
}

TEST_F(KidViewTest, EveryAnimationEndsWithTheKidFreeAndAtRest) {
    setNeeds(60, 20, 60, 60, 60); // hungry, so that begging makes sense; not full, so that it eats
    for (const Animation& animation : animations()) {
        showKid();
        wait(300);
        // Held off before the start, so that no idle move takes the kid first, and again after it,
        // since `start` may have run for seconds.
        holdIdling();
        animation.start(*this);
        holdIdling();
        // 1200 ms of slack on top of the listed length: the meal is looked at 5200 ms after the
        // bite. A longer animation needs a larger lastsMs, or the kid is examined while still
        // busy.
        wait(animation.lastsMs + 1200);
        expectFreeAndAtRest(animation.name);
        controller.cleanView();
    }
}

TEST_F(KidViewTest, InterruptedInSeededRandomOrderTheKidStillEndsFreeAndAtRest) {
    // What the player can do to the kid at any moment, while it also idles by itself.
    bool lightOn = true;
    // The moves hold this flag and the light's by reference. Both mirror what the player's hand
    // has done, so they must be reset for each new kid along with the view.
    bool fingerDown = false;
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        // Food comes near a free kid; a mouth opened later from the queue is the controller's to close.
        {"food near",
         [this] {
             if (!controller.isAnimating && !controller.isEating && !controller.isJumping)
                 controller.isAboutToEat();
         }},
        // Letting the dragged food go always drops a mouth opening that waits in the queue.
        {"eat",
         [this] {
             // The order counts: the waiting opening has to go before the bite, or it would run
             // later and open the mouth with no food left to close it.
             controller.removeActionFromQueue(PetAction::openMouth);
             controller.eat();
         }},
        {"food away",
         [this] {
             controller.removeActionFromQueue(PetAction::openMouth);
             controller.didNotEat();
         }},
        {"refuse", [this] { controller.showNotHungryAnimation(); }},
        // One finger: it lands on an awake kid and lifts again.
        {"pat",
         [this, &fingerDown] {
             // A finger can't land twice without lifting, and a pat on a sleeping kid is not a
             // move the player has. Since the flag is set just here, "stop patting" does nothing
             // unless a pat was started.
             if (!fingerDown && !controller.isSleeping) {
                 fingerDown = true;
                 controller.startPatting();
             }
         }},
        {"stop patting",
         [this, &fingerDown] {
             if (fingerDown) {
                 fingerDown = false;
                 controller.endPatting();
             }
         }},
        // The light is a switch: each press turns it the other way.
        {"light",
         [this, &lightOn] {
             lightOn = !lightOn;
             controller.setSleeping(lightOn ? 1 : 0, false);
         }},
        {"idle now", [this] { controller.actionCounter = 0; }},
    };
    setNeeds(60, 20, 60, 60, 60);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The standard fixes the numbers mt19937 gives for a seed, and plain remainders are used
        // on them, so a seed tells the same story on any platform. Adding, removing or reordering
        // moves changes the stories of all seeds.
        std::mt19937 draw(seed);
        showKid();
        lightOn = true;
        fingerDown = false;
        std::string story = "seed " + std::to_string(seed) + ":";
        for (int step = 0; step < 10; ++step) {
            // Two draws a step, first the move and then a pause of 0 to 1199 ms. The short pauses
            // are what make moves cut into animations that are still running.
            const auto& [name, doIt] = moves[draw() % moves.size()];
            story += std::string(" ") + name;
            doIt();
            wait(int(draw() % 1200));
        }
        // The player lets go: the light comes on, the hand and the food go away.
        controller.endPatting();
        // Only when the light is off: the switch may have been pressed an even number of times,
        // which leaves it on.
        if (!lightOn)
            controller.setSleeping(1, false);
        controller.removeActionFromQueue(PetAction::openMouth);
        controller.didNotEat();
        // What still waits in the queue runs at the next idle draw, at most 1000 frames away.
        wait(17000);
        holdIdling();
        wait(3000);
        expectFreeAndAtRest(story);
        controller.cleanView();
    }
}

TEST_F(KidViewTest, ReleasingTheKidMidAnimationLeavesNothingRunning) {
    setNeeds(60, 20, 60, 60, 60);
    // Taken while no kid is shown: this is the level that each release has to come back to.
    const engine::LiveCounts before = world.run.counts();
    auto all = animations();
    // These two are added here and not to animations() because they don't end at rest: the win
    // holds its pose, and the closet keeps its face until endShopping.
    all.push_back({"victory", [](KidViewTest& t) { t.kid().showGameOverAnimation(); }, 1400});
    all.push_back({"closet",
                   [](KidViewTest& t) {
                       t.kid().startShopping();
                       t.kid().setIWantThisFace();
                   },
                   700});
    for (const Animation& animation : all) {
        // Counted from the return of `start`: for the meal, a cut at 150 comes 650 ms after the
        // mouth began to open. 0 releases the kid before the animation has had a frame of its own.
        for (const int cutAtMs : {0, 150, 450, 900}) {
            SCOPED_TRACE(std::string(animation.name) + " cut at " + std::to_string(cutAtMs));
            showKid();
            wait(100);
            animation.start(*this);
            wait(cutAtMs);
            controller.cleanView();
            // One step lets the engine finish the removal before the counts are compared.
            world.steps(1);
            const engine::LiveCounts after = world.run.counts();
            EXPECT_EQ(after.timers, before.timers);
            EXPECT_EQ(after.tweens, before.tweens);
            EXPECT_EQ(after.listeners, before.listeners);
            EXPECT_EQ(after.nodes, before.nodes);
            // Nothing that was left would act on a kid that is gone.
            wait(2500);
            EXPECT_EQ(world.run.counts().nodes, before.nodes);
        }
    }
}

TEST_F(KidViewTest, InAMinigameTheKidCheersAndHoldsThePose) {
    PlayerKidView& k = showKid(true);
    EXPECT_FALSE(k.touchDetector.hasTouchHandler());
    EXPECT_FALSE(k.wingGroup.isVisible);
    EXPECT_FALSE(k.thermometer.isVisible);
    EXPECT_EQ(shownFaces(k), std::vector<int>{1});
    // Resumed twice on purpose: a second resume must not add a second breathing step to each
    // frame.
    k.minigameResumed();
    k.minigameResumed();
    // radiusVel grows by breathVel with each frame, so the difference over a single step shows how
    // many times the breathing ran; two would give twice kAwakeBreath.
    const double phase = k.radiusVel;
    world.steps(1);
    EXPECT_NEAR(k.radiusVel - phase, PlayerStageView::kAwakeBreath, 1e-9); // one step a frame, not two

    controller.showFinishMiniGameAnimation();
    wait(3000);
    // The win does not hand the kid back: 3 s later it is still taken, in face 6 with the arm
    // raised, though breathing goes on.
    EXPECT_TRUE(controller.isAnimating);
    EXPECT_TRUE(controller.isBreathing);
    EXPECT_EQ(shownFaces(k), std::vector<int>{6});
    EXPECT_EQ(float(k.armGame.alpha), 1);
    EXPECT_NEAR(k.armGame.xScale, 1.7, 0.05);
    // The wings were hidden when the minigame began and come out for the cheer, while the
    // thermometer stays away.
    EXPECT_TRUE(k.wingGroup.isVisible);
    EXPECT_FALSE(k.thermometer.isVisible);
    EXPECT_FALSE(k.shadowGroup.isVisible);
    EXPECT_EQ(ears.times("happyjump"), 1);
}

TEST_F(KidViewTest, TheClosetOwnsTheFaceUntilItCloses) {
    PlayerKidView& k = showKid();
    wait(300);
    k.startShopping();
    k.setIWantThisFace();
    wait(6000); // blinks and mood refreshes come and go
    EXPECT_EQ(shownFaces(k), std::vector<int>{9});
    // The closet holds the face without marking the pet as animating, so the flag can't be used to
    // tell whether shopping is going on.
    EXPECT_FALSE(controller.isAnimating);
    k.onBuySomething();
    // No wait before this check or the next: the change of face has to be immediate.
    EXPECT_EQ(shownFaces(k), std::vector<int>{4});
    k.startShopping();
    EXPECT_EQ(shownFaces(k), std::vector<int>{1});
    EXPECT_FALSE(k.shadowGroup.isVisible);
    // The shadow is hidden for as long as the closet is open, and only this call brings it back.
    // The face and the rest follow within the 1500 ms below.
    k.endShopping();
    EXPECT_TRUE(k.shadowGroup.isVisible);
    holdIdling();
    wait(1500);
    expectFreeAndAtRest("closet");
}

TEST_F(KidViewTest, PortraitsKeepTheirMoodPoses) {
    // Repeated because a portrait's pose can be drawn by chance, as the one without a mood is; a
    // mood that let chance in might pass a single try.
    for (int i = 0; i < 5; ++i) {
        auto serious = KidAvatar::createAvatar(world.run, art, AvatarMood::serious);
        auto& s = dynamic_cast<KidAvatar&>(*serious);
        EXPECT_EQ(float(s.face3.alpha), 1);
        // Alphas are not negative, so a sum of 0 means that each of the three is hidden.
        EXPECT_EQ(float(s.face1.alpha) + float(s.face2.alpha) + float(s.face6.alpha), 0);
        EXPECT_EQ(float(s.eyeLeft.shine1.alpha), 1);
        EXPECT_EQ(float(s.eyeLeft.upsetLid.alpha), 0);
        auto angry = KidAvatar::createAvatar(world.run, art, AvatarMood::angry);
        auto& a = dynamic_cast<KidAvatar&>(*angry);
        EXPECT_EQ(float(a.face3.alpha), 1);
        EXPECT_EQ(float(a.eyeLeft.shine1.alpha) + float(a.eyeLeft.shine2.alpha), 0);
        EXPECT_EQ(float(a.eyeRight.upsetLid.alpha), 1);
    }
    std::set<std::string> poses;
    // Thirty tries make a missed pose unlikely: with three equally likely poses the chance is
    // about 3 * (2/3)^30, less than 2 in 100,000.
    for (int i = 0; i < 30; ++i) {
        auto made = KidAvatar::createAvatar(world.run, art, AvatarMood::none);
        auto& p = dynamic_cast<KidAvatar&>(*made);
        // Tested in this order, with the smile as what remains when neither face 6 nor face 2
        // shows.
        poses.insert(p.face6.alpha > 0 ? "open" : p.face2.alpha > 0 ? "glance" : "smile");
    }
    EXPECT_EQ(poses.size(), 3u);

    // Dressed through the controller, a portrait takes the body colour on its basic parts.
    EquipRow equip;
    equip[EquipSlot::BodyColor] =
        items().getProductPropertiesByDescription("clothes_bodycolor_redcherry")->product_id;
    auto avatar = controller.createAvatar(Stage::Kid, equip, AvatarMood::serious);
    // The controller hands back a group with the portrait as its one child, unlike
    // KidAvatar::createAvatar above, whose result is the portrait itself.
    ASSERT_EQ(avatar->numChildren(), 1);
    auto& body = dynamic_cast<KidAvatar&>(avatar->child(0));
    EXPECT_EQ(body.body1.fill, ColorList::itemColor("redcherry").tint);
}

} // namespace
} // namespace game::kidtesting

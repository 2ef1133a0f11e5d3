/*
 * Drives the lower bar with taps and drags and checks what comes out: requests to the home,
 * sounds, stock, the pet's needs and the stored stats. A test that needs special progress, such as
 * extra stock or a dirty pet, sets it before build, which creates the bar and shows a room's
 * tools. Points are in the bar's coordinates with negative y going up, so a drag to about -200
 * reaches the pet. Requests and sounds pile up, which is why `sent` is cleared before an action
 * whose requests are compared. Many results come at the end of a fade or a slide, so the clock
 * must run before they are read.
 */
#include "LowerBarFixture.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

constexpr float kLeft = LowerBarView::kLeftSlot;
constexpr float kRight = LowerBarView::kRightSlot;

// A room and a level to enter with, and the requests that the right slot (`store`) and the left
// slot must send.
struct RoomCase {
    int room;
    int level;
    const char* store;
    /// What a press on the left slot asks for; empty when it opens no window.
    const char* left;
};

// The hall's left slot answers "noInternet" because the fixture starts offline. The bedroom comes
// twice: below level 10 both slots only say that the level is missing, and at 10 they open the
// clothes windows.
TEST_F(LowerBarFixture, EachRoomOffersItsOwnTools) {
    for (const RoomCase& room : {RoomCase{1, 0, "showHouseStuffMarket", "noInternet"},
                                 RoomCase{2, 0, "showFoodMarket", "showFoodStock"},
                                 RoomCase{3, 0, "showPotionsMarket", "showPotionsStock"},
                                 RoomCase{4, 0, "needLevel10", "needLevel10"},
                                 RoomCase{4, 10, "showClothesMarket", "showClothesStock"}}) {
        SCOPED_TRACE(room.room);
        data.userData.expLevel = room.level;
        build(room.room);
        // Drops whatever was sent while the bar was being built, so the comparison below sees the
        // two taps alone.
        sent.clear();
        tapBar(kRight, 0);
        tapBar(kLeft, 0);
        // Compares the whole list, so the order (right slot, then left) counts and an extra
        // request fails too.
        EXPECT_EQ(sent, (std::vector<std::string>{room.store, room.left}));

        EXPECT_EQ(view().socialAlertsGroup->isVisible, room.room == 1);
        EXPECT_EQ(view().camera->isVisible, room.room == 1);
        EXPECT_EQ(view().sponge->isVisible, room.room == 3);
        EXPECT_EQ(selector().isVisible, room.room == 2 || room.room == 3);
        // The bulb and the play button are hidden through their alpha, unlike the tools above,
        // which use isVisible.
        EXPECT_EQ(float(view().lightBulbButton->alpha), room.room == 4 ? 1.f : 0.f);
        EXPECT_EQ(float(view().playButton->alpha), room.room == 1 ? 1.f : 0.f);
        // The four dots stand 20 points apart around the middle: rooms 1 to 4 give -30, -10, 10
        // and 30.
        EXPECT_FLOAT_EQ(view().dot->x, (float(room.room) - 2.5f) * 20);
    }
}

TEST_F(LowerBarFixture, TheCameraAndThePadInTheHall) {
    build(1);
    const auto& camera = *view().camera;
    // The camera's position is relative to its own group, so the group and not the bar converts it
    // to the stage.
    world.tap(view().cameraGroup->toStage({camera.x, camera.y}));
    EXPECT_EQ(home().photos, 1);
    // No minigame chooser in this game yet: the pad does nothing, and the home stays.
    sent.clear();
    tapBar(0, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(world.run.scenes().overlay(), nullptr);

    // Switching rooms slides the camera into the bar, where it cannot be tapped.
    bar->updateRoom(2);
    world.wait(400ms);
    EXPECT_FALSE(view().camera->isVisible);
    // Aims at a fixed spot instead of the camera's current position, because the camera has slid
    // away from its place.
    world.tap(view().cameraGroup->toStage({LowerBarView::kCameraX, -screen.middleY + 76}));
    EXPECT_EQ(home().photos, 1);
}

// Goes through three states in turn: offline, online without a friends scene, and online with one.
TEST_F(LowerBarFixture, ThePhoneLeavesOnlyWhenOnline) {
    build(1);
    sent.clear();
    tapBar(kLeft, 0);
    EXPECT_EQ(sent, std::vector<std::string>{"noInternet"});
    EXPECT_FLOAT_EQ(view().socialAlertsGroup->alpha, 0.5f);

    online = true;
    // The bar reads `online` through its callback, so changing the flag does not brighten the
    // phone until the connection is checked again.
    bar->checkConnection();
    EXPECT_FLOAT_EQ(view().socialAlertsGroup->alpha, 1.f);
    sent.clear();
    tapBar(kLeft, 0);
    EXPECT_TRUE(sent.empty()) << "no friends scene in this game: the phone stays quiet";

    // Once the scene is registered, the same tap that did nothing above leaves the home.
    world.run.scenes().add(LowerBarController::kSocialScene,
                           [](engine::Runtime& runtime) { return std::make_unique<PetScene>(runtime); });
    tapBar(kLeft, 0);
    EXPECT_EQ(audio.times("entersocial"), 1);
    EXPECT_EQ(audio.times("button"), 0) << "the phone has its own sound, not the buttons' one";
    world.wait(1200ms);
    EXPECT_EQ(world.run.scenes().currentName(), LowerBarController::kSocialScene);
}

// A null text means that the badge must be hidden. The closing zero checks that it goes away again
// after having been shown.
TEST_F(LowerBarFixture, TheBadgeCountsUpToNine) {
    build(1);
    for (const auto& [count, shown] : std::vector<std::pair<int, const char*>>{
             {0, nullptr}, {1, "1"}, {9, "9"}, {10, "+9"}, {57, "+9"}, {0, nullptr}}) {
        bar->updateViewWithMessagesNum(count);
        EXPECT_EQ(view().socialAlertsNumberGroup->isVisible, shown != nullptr) << count;
        if (shown) {
            EXPECT_EQ(view().numMessagesLabel->text(), shown);
        }
    }
}

// The drag is spelled out instead of using dragItem, so the mouth can be checked between two
// moves. The selector's item rests at y -3: a finger at -40 has lifted it 37 points, and one at
// -60 has lifted it 57, past the 40 at which the pet is told.
TEST_F(LowerBarFixture, FeedingByDragTakesOneUnitAndRaisesTheNeeds) {
    build(2);
    ASSERT_EQ(shownItem(), 1);
    const int food = data.userStats[Need::Food];
    const int apples = stockOf(1);

    auto& input = world.run.input();
    input.press(onBar(0, -3), world.run.time());
    world.steps(1);
    input.move(onBar(0, -40), world.run.time());
    world.steps(1);
    // The base is named because the fixture's own view() returns the bar and hides the pet's.
    EXPECT_FALSE(PetFixture::view().mouthOpen) << "37 points up is not yet near";
    input.move(onBar(0, -60), world.run.time());
    world.steps(1);
    EXPECT_TRUE(PetFixture::view().mouthOpen) << "40 points up, the pet is told";
    input.move(onBar(0, -200), world.run.time());
    world.steps(1);
    input.release(onBar(0, -200), world.run.time());
    world.steps(1);
    // The meal is checked after the item's fade has run out, with a small margin.
    world.wait(LowerBarSelectorBuilder::kFade + 50ms);

    EXPECT_EQ(stockOf(1), apples - 1);
    EXPECT_EQ(data.userStats[Need::Food], food + 12);
    // Read from the stored stats as well, so a meal kept only in memory would fail.
    EXPECT_EQ(storedStats()[Need::Food], food + 12);
    EXPECT_EQ(count("MissionEvent:anyfood"), 1);
    // The last apple is gone: the strawberries move up and, alone, need no arrows.
    EXPECT_EQ(shownItem(), 3);
    EXPECT_FLOAT_EQ(selector().leftArrow->alpha, 0.f);
}

TEST_F(LowerBarFixture, AMealCountsOnceWhateverIsTappedDuringTheFade) {
    // A second product gives the arrow something to move to while the apple is still fading.
    items().addProduct(2, 2);
    build(2);
    const int food = data.userStats[Need::Food];
    dragItem(0, -200);
    // The arrow and a room change come while the apple fades.
    tapBar(60, 5);
    bar->updateRoom(3);
    bar->updateRoom(2);
    world.wait(1s);
    EXPECT_EQ(stockOf(1), 0);
    EXPECT_EQ(count("MissionEvent:anyfood"), 1);
    // One apple is worth 12. Were the meal counted again by the tap or by the room changes, there
    // would be a second event or a larger gain.
    EXPECT_EQ(data.userStats[Need::Food], food + 12);
}

TEST_F(LowerBarFixture, AFullPetRefusesFoodButDrinksPotions) {
    // A delta of 100 fills the food need, which makes the pet refuse the apple. The potion is
    // judged apart from that need.
    stats().addDeltaToStat(Need::Food, 100);
    items().addProduct(45, 1);
    build(2);
    dragItem(0, -200);
    world.wait(500ms);
    EXPECT_FALSE(PetFixture::view().mouthOpen) << "a full pet is not told";
    EXPECT_EQ(audio.times("fulloffood"), 1);
    EXPECT_EQ(stockOf(1), 1);
    EXPECT_FLOAT_EQ(selector().item->y, LowerBarSelectorBuilder::kItemRest.y);

    // Dropped away from the pet, it just comes back.
    dragItem(90, -200);
    // A drop 90 points to the side is outside the zone, so it is a miss and not a refusal: the
    // count of the refusal sound stays at 1.
    world.wait(500ms);
    EXPECT_EQ(audio.times("fulloffood"), 1);

    bar->updateRoom(3);
    world.wait(400ms);
    ASSERT_EQ(shownItem(), 45);
    const int energy = data.userStats[Need::Energy];
    dragItem(0, -200);
    world.wait(500ms);
    EXPECT_EQ(stockOf(45), 0);
    EXPECT_GT(data.userStats[Need::Energy], energy);
    // That was the only potion, so the selector is left without an item.
    EXPECT_FALSE(selector().item);
}

// The drop is at the pet's height but 60 points to the side, beyond the zone's 40, so the item
// slides back with its stock untouched.
TEST_F(LowerBarFixture, AMissClosesTheMouthAndConsumesNothing) {
    build(2);
    dragItem(60, -200);
    world.wait(500ms);
    EXPECT_FALSE(PetFixture::view().mouthOpen);
    EXPECT_FALSE(controller.isEating);
    EXPECT_EQ(stockOf(1), 1);
    EXPECT_FLOAT_EQ(selector().item->x, 0);
}

// The zone reaches 40 points to each side, 20 above the screen's middle and 150 below it, with
// every limit left out. With a middle of 240, x must lie between -40 and 40 and y between -260 and
// -90.
TEST_F(LowerBarFixture, TheDropZoneExcludesItsEdges) {
    build(2);
    auto& builder = bar->selectorBuilder();
    const float middle = screen.middleY;
    EXPECT_TRUE(builder.inDropZone({0, -middle}));
    EXPECT_TRUE(builder.inDropZone({39.9f, -(middle + 19.9f)}));
    EXPECT_FALSE(builder.inDropZone({40, -middle}));
    EXPECT_FALSE(builder.inDropZone({-40, -middle}));
    EXPECT_FALSE(builder.inDropZone({0, -(middle + 20)}));
    EXPECT_FALSE(builder.inDropZone({0, -(middle - 150)}));
}

TEST_F(LowerBarFixture, TheArrowsWrapAroundTheStock) {
    items().addProduct(2, 1);
    build(2);
    // The added product joins the two foods of a new player, and positions count from 1.
    ASSERT_EQ(selector().itemStock.size(), 3u);
    tapBar(-60, 5);
    // Left from the first position wraps to 3, and right from there wraps back to 1.
    EXPECT_EQ(selector().actualItem, 3);
    tapBar(60, 5);
    EXPECT_EQ(selector().actualItem, 1);
    EXPECT_EQ(audio.times("buttonnav"), 2);

    // A room change puts the selector back on its first item.
    tapBar(60, 5);
    bar->updateRoom(1);
    bar->updateRoom(2);
    EXPECT_EQ(selector().actualItem, 1);

    // The last unit of the last product: the new last one shows.
    tapBar(-60, 5);
    const auto last = *shownItem();
    // Feeds until the product runs out, however many units there were. The second of waiting lets
    // each meal finish before the next drag.
    while (stockOf(last) > 0) {
        dragItem(0, -200);
        world.wait(1s);
    }
    // Position 3 no longer exists, so the selector steps back to 2 instead of pointing past the
    // end.
    EXPECT_EQ(selector().actualItem, 2);
}

TEST_F(LowerBarFixture, TheHomeCanShowAPickOrReloadTheStock) {
    build(2);
    // Added after the bar was built, so showing it requires the bar to read the stock again.
    items().addProduct(5, 2);
    bar->updateLowerBar(5);
    EXPECT_EQ(shownItem(), 5);
    EXPECT_EQ(selector().actualItem, 3);
    bar->updateRoom(4);
    bar->updateLowerBar(1);
    EXPECT_EQ(shownItem(), 5) << "outside the kitchen and the bathroom nothing changes";
}

TEST_F(LowerBarFixture, TheSpongeCleansADirtyPetOnce) {
    // The dirt is set before the bar is built for the bathroom.
    controller.setDirty();
    build(3);
    const auto money = data.userData.money;
    auto& input = world.run.input();
    input.press(onBar(-90, -80), world.run.time());
    world.steps(1);
    for (int move = 0; move < 900; ++move) {
        // The finger swings between x -20 and -8, so each step really moves the sponge over the
        // pet.
        input.move(onBar(-20 + float(move % 2) * 12, -200), world.run.time());
        world.steps(1);
    }
    input.release(onBar(-20, -200), world.run.time());
    world.wait(500ms);

    EXPECT_EQ(storedStats().dirty, 0);
    // The rubbing goes on for 900 moves in a single press, yet the coins and the mission event
    // must come only once.
    EXPECT_EQ(home().coins, 4);
    EXPECT_EQ(count("MissionEvent:cleanZibu"), 1);
    EXPECT_EQ(data.userData.money, money) << "the coins fly through the home";
    EXPECT_FLOAT_EQ(view().sponge->x, LowerBarView::kSpongeRest.x);
    EXPECT_FLOAT_EQ(view().sponge->xScale, LowerBarView::kSpongeRestScale);
}

TEST_F(LowerBarFixture, AToolFromAnUnknownProductFallsBackToTheStarter) {
    data.productsEquiped[EquipSlot::Sponge] = 99999;
    data.productsEquiped[EquipSlot::Phone] = 1; // an apple is no phone
    build(1);
    // A tool's picture is made of child nodes, so counting them shows that something was loaded in
    // place of the unusable product.
    EXPECT_GT(view().sponge->numChildren(), 0);
    EXPECT_GT(view().socialButtonImg->numChildren(), 1);
    // Rebuilt outside the bathroom, the sponge cannot be grabbed.
    view().loadSpongeImage();
    EXPECT_FALSE(view().sponge->isVisible);
}

// Each tapBar lets 250 ms pass, so the second tap falls inside the two-second lock and only the
// first one switches the light, to position 0.
TEST_F(LowerBarFixture, TheBulbSwitchesTheLightOnceEveryTwoSeconds) {
    build(4);
    tapBar(0, -10);
    tapBar(0, -10);
    EXPECT_EQ(home().lights, std::vector<int>{0});
    EXPECT_EQ(storedStats().lightPos, 0);
    EXPECT_FLOAT_EQ(view().lightBulbButton->lightOn->alpha, 0.f);

    // The dark overlay's taps come through toggleLight, which keeps its own lock.
    view().toggleLight();
    EXPECT_EQ(home().lights.size(), 1u);
    world.wait(2s);
    view().toggleLight();
    EXPECT_EQ(home().lights, (std::vector<int>{0, 1}));
    EXPECT_EQ(storedStats().lightPos, 1);
    // Time for the bulb to finish its movement and come back to its resting height.
    world.wait(2600ms);
    EXPECT_FLOAT_EQ(view().lightBulbButton->y, -10);
}

} // namespace
} // namespace game::testing

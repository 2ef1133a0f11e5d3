// The closet on the kid: opening on a product of the market, stepping through the colours, buying,
// dressing, the buy show, closing, and what is stored when the game starts again.
#include "../offers/ShopFixture.h"
#include "game/data/ProgressRows.h"
#include "game/market/offers/NotEnoughMoneyPopup.h"

namespace game::markettesting {
namespace {

/// The curly antennae: six colours, 1461 to 1466, for levels 24, 24, 24, 26, 26 and 30.
constexpr ProductId kPink = 1461, kSky = 1462, kMustard = 1463, kClay = 1464;
constexpr std::int64_t kPrice = 450;

// Puts a closet and a sleeping pet on the home's view for a level 24 player, with a plain
// rectangle in place of the rooms. Tests open the closet through the home and read back its state,
// the log of home calls, and the stored rows.
struct ClosetTest : ShopFixture {
    ClosetTest() {
        data.userData.expLevel = 24;
        // As the home stacks them: rooms, the closet's stage, the pet.
        rooms = home().view().add<engine::Rectangle>(320.f, 480.f);
        rooms->setPosition(160, 240);
        // Returning true takes the tap. The count tells whether a tap got through to the rooms.
        rooms->onTap([this](const engine::Tap&) {
            ++roomTaps;
            return true;
        });
        closet->createView(home().view());
        controller.createView().setPosition(160, 300);
        controller.setSleeping(1, true);
        controller.gameStarted();
    }
    engine::Handle<engine::Rectangle> rooms;
    int roomTaps = 0;

    void openOn(ProductId id) {
        // The log is cleared first, so positions in it count from this opening.
        home().calls.clear();
        home().showCloset(id);
        world.steps(1);
    }
    ClosetController& shown() { return *closet; }
    const ClosetProduct& product(ProductId id) {
        for (const ClosetProduct& entry : closet->productList())
            if (entry.row.product_id == id)
                return entry;
        // Throwing ends the test with a clear message, where a reference to nothing could not be
        // returned.
        throw std::logic_error("not in the closet");
    }
    /// Which state the product button shows.
    std::string buttonState() {
        const ClosetButton& button = closet->button;
        // The words of all visible groups are joined, so two groups showing at once give a text
        // such as "wearingdress", which matches no expected state.
        std::string state;
        if (button.equipedGroup->isVisible)
            state += "wearing";
        if (button.equipGroup->isVisible)
            state += "dress";
        if (button.lockedGroup->isVisible)
            state += "locked " + button.levelLabel->text();
        if (button.buyGroup->isVisible)
            state += "buy " + button.priceLabel->text();
        return state;
    }
    void tapButton() { tapOn(*closet->button.tapListener); }
    // Sets the coins both in memory and in the database. With only one of them set, a check
    // through storedMoney() after a refused purchase would not see the amount the test gave.
    void setMoney(std::int64_t coins) {
        data.userData.money = coins;
        ASSERT_TRUE(database->updateValues({.table = "user", .columns = {"money"}, .values = {coins}}));
    }
    void own(ProductId id, bool worn) {
        ASSERT_TRUE(itemService.addProduct(id, 1));
        if (worn) {
            ASSERT_TRUE(itemService.equipItem(id, EquipSlot::Antenna));
        }
    }
};

TEST_F(ClosetTest, OpensOnTheProductShownInTheMarketAndTriesItOn) {
    openOn(kMustard);
    EXPECT_EQ(shown().state(), ClosetState::Open);
    EXPECT_EQ(shown().numProducts(), 6);
    EXPECT_EQ(shown().actual(), 3);
    EXPECT_EQ(shown().navigationLabel->text(), "3 of 6");
    EXPECT_EQ(shown().titleText->text(), "Mustard");
    ASSERT_FALSE(home().calls.empty());
    // The try-on is the second call of an opening. Only the start of the text is compared, since "
    // desired" follows when this colour is the one drawn.
    EXPECT_EQ(home().calls.at(1).rfind("tryOn 1463", 0), 0u);
    EXPECT_EQ(data.productsEquiped[EquipSlot::Antenna], std::nullopt) << "a try-on stores nothing";

    // Level 24 opens the first three; a level above the player's locks.
    EXPECT_FALSE(product(kPink).isLocked);
    EXPECT_TRUE(product(kClay).isLocked);
    int desired = 0;
    for (const ClosetProduct& entry : shown().productList()) {
        desired += entry.isDesired;
        // Reads as: if a colour is desired, it is neither locked nor owned. The sum above adds
        // each flag as 0 or 1, so exactly one colour may carry it.
        EXPECT_TRUE(!entry.isDesired || (!entry.isLocked && !entry.isOwned));
    }
    EXPECT_EQ(desired, 1);
}

TEST_F(ClosetTest, TheButtonTellsWornOwnedLockedOrThePrice) {
    own(kPink, true);
    own(kSky, false);
    openOn(kPink);
    struct Step {
        ProductId shows;
        std::string state;
    };
    // The four colours lie side by side, so one step forward after each check brings up the next
    // state.
    for (const Step& step : {Step{kPink, "wearing"}, Step{kSky, "dress"}, Step{kMustard, "buy 450"},
                             Step{kClay, "locked Level 26"}}) {
        EXPECT_EQ(shown().shown().row.product_id, step.shows);
        EXPECT_EQ(buttonState(), step.state) << step.shows;
        shown().changeClothes(1);
    }
}

TEST_F(ClosetTest, ArrowsWrapRoundAndSwingTheRingTheirWay) {
    openOn(kPink);
    tapOn(*shown().leftArrow);
    EXPECT_EQ(shown().actual(), 6);
    // The ring's target speed takes its sign from the arrow, negative for the left one, and is
    // back at the rest speed 300 later.
    EXPECT_DOUBLE_EQ(shown().targetSpeed(), -ClosetController::kArrowSpeed);
    EXPECT_EQ(heard("buttonnav"), 1);
    EXPECT_EQ(home().calls.back(), "tryOn 1466");
    wait(300);
    EXPECT_DOUBLE_EQ(shown().targetSpeed(), ClosetController::kRestSpeed);
    tapOn(*shown().rightArrow);
    EXPECT_EQ(shown().actual(), 1);
    EXPECT_EQ(shown().navigationLabel->text(), "1 of 6");
}

TEST_F(ClosetTest, BuyingPaysWearsAndPlaysTheShowAndSurvivesARestart) {
    openOn(kMustard);
    // Copied before the purchase, because buying clears the flag. The draw is not fixed in this
    // test, so either outcome has to be allowed for.
    const bool desired = product(kMustard).isDesired;
    data.userStats[Need::Happiness] = 30;
    // Exactly the price is enough: 450 - 450 = 0. One coin less is refused, as a later test
    // checks.
    setMoney(kPrice);
    tapButton();

    EXPECT_EQ(shown().state(), ClosetState::BuyShow);
    EXPECT_EQ(data.userData.money, 0);
    // An ordinary colour adds 40, so 30 becomes 70; the desired one fills the need to 100.
    EXPECT_EQ(data.userStats[Need::Happiness], desired ? 100 : 70);
    EXPECT_EQ(data.productsEquiped[EquipSlot::Antenna], kMustard);
    EXPECT_EQ(heard("buttonclosetbuy"), 1);
    EXPECT_EQ(std::ranges::count(analytics, "BuyClothing ClothingId=1463 ClothingPrice=450"), 1);
    EXPECT_NE(std::ranges::find(home().calls, "buyShow"), home().calls.end());

    // During the show the button answers nothing.
    tapButton();
    EXPECT_EQ(heard("buttonclosetbuy"), 1);
    // Long enough for the show to run out, after which the closet returns to Open by itself.
    wait(3700);
    EXPECT_EQ(shown().state(), ClosetState::Open);
    EXPECT_EQ(home().calls.back(), "endBuyShow");
    EXPECT_EQ(buttonState(), "wearing");
    EXPECT_FLOAT_EQ(shown().lowerbarGroup->y, shown().lowerBarY());

    // As the next start reads them.
    EXPECT_EQ(storedMoney(), 0);
    EXPECT_EQ(readEquip(first("equiped"))[EquipSlot::Antenna], kMustard);
    // A second GlobalData filled from the same database shares no memory with the first, so what
    // it holds must have been stored.
    GlobalData again;
    loadGlobalData(again, *database);
    ItemController fresh(*database, again, *action, {}, {});
    EXPECT_TRUE(fresh.checkIfUserOwnsProduct(kMustard));
    EXPECT_TRUE(fresh.checkIfUserEquipedProductByIDAndPart(kMustard, EquipSlot::Antenna));
}

TEST_F(ClosetTest, TheDesiredColourMakesThePetHappiest) {
    // The draw has to be set before openOn, since the desired colour is chosen while the closet
    // opens.
    draws = {1}; // of the three open colours, the second
    openOn(kPink);
    ASSERT_TRUE(product(kSky).isDesired);
    shown().changeClothes(1);
    EXPECT_EQ(home().calls.back(), "tryOn 1462 desired");
    data.userStats[Need::Happiness] = 10;
    setMoney(1000);
    tapButton();
    // From 10 an ordinary colour would reach only 50, so 100 shows the desired colour's full
    // reward.
    EXPECT_EQ(data.userStats[Need::Happiness], 100);
    EXPECT_FALSE(product(kSky).isDesired);
}

TEST_F(ClosetTest, ShortOfCoinsTheMoneyOfferComesOverTheClosetAndNothingChanges) {
    openOn(kMustard);
    setMoney(kPrice - 1);
    tapButton();
    wait(600);
    EXPECT_NE(onScreen<NotEnoughMoneyWindow>(), nullptr);
    EXPECT_EQ(shown().state(), ClosetState::Open);
    EXPECT_EQ(storedMoney(), kPrice - 1);
    EXPECT_FALSE(itemService.checkIfUserOwnsProduct(kMustard));
    EXPECT_EQ(buttonState(), "buy 450");
}

TEST_F(ClosetTest, DressingAnOwnedColourMovesNoCoinsAndTakesTheOldOneOff) {
    own(kPink, true);
    own(kSky, false);
    // 100 coins are fewer than the price of 450, so dressing must not ask for the price at all.
    setMoney(100);
    openOn(kSky);
    tapButton();
    EXPECT_EQ(heard("positive"), 1);
    EXPECT_EQ(storedMoney(), 100);
    EXPECT_EQ(buttonState(), "wearing");
    EXPECT_TRUE(product(kSky).isEquiped);
    EXPECT_FALSE(product(kPink).isEquiped);
    shown().changeClothes(-1);
    EXPECT_EQ(buttonState(), "dress");
}

TEST_F(ClosetTest, LockedAndWornProductsIgnoreTheButton) {
    own(kPink, true);
    // There are coins enough for any purchase at 450, so only the worn or locked state can stop
    // the button.
    setMoney(1000);
    for (const ProductId id : {kPink, kClay}) {
        openOn(id);
        tapButton();
        EXPECT_EQ(shown().state(), ClosetState::Open) << id;
        EXPECT_FLOAT_EQ(shown().button.group->xScale, 1) << "no bounce for " << id;
    }
    EXPECT_EQ(storedMoney(), 1000);
    EXPECT_EQ(heard("positive"), 0);
}

TEST_F(ClosetTest, ClosingPutsBackWhatThePetWoreAndHandsTheHomeBack) {
    own(kPink, true);
    openOn(kSky);
    tapOn(*shown().backButton);
    // The order matters here: the pet gets its own clothes back before the home is told to hide
    // the closet.
    const std::vector<std::string> tail(home().calls.end() - 2, home().calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"wearOwn", "hideCloset"}));
    EXPECT_EQ(shown().state(), ClosetState::Closed);
    EXPECT_FALSE(shown().content);
    EXPECT_EQ(data.productsEquiped[EquipSlot::Antenna], kPink);
}

TEST_F(ClosetTest, TheHomeHidingDuringTheShowEndsItQuietly) {
    openOn(kMustard);
    setMoney(1000);
    tapButton();
    wait(500);
    // The show is cut off part way. The log is cleared after the removal, so a late call such as
    // endBuyShow would stand out in the wait that follows.
    shown().removeCloset();
    home().calls.clear();
    wait(3500);
    EXPECT_TRUE(home().calls.empty());
    EXPECT_EQ(shown().state(), ClosetState::Closed);
}

TEST_F(ClosetTest, OnlyTheFirstOpeningOfARunSwirls) {
    openOn(kPink);
    // openOn runs one step, so this is the speed right at the start of the swirl. On the second
    // opening the same reading is already at rest.
    EXPECT_GT(shown().speed(), 0.05);
    wait(1000);
    EXPECT_LT(shown().speed(), 0.002);
    shown().closeCloset();
    openOn(kPink);
    EXPECT_LT(shown().speed(), 0.002);
}

TEST_F(ClosetTest, FarLightsStandBehindThePodiumAndNearOnesInFront) {
    openOn(kPink);
    wait(100);
    const engine::Group& lights = *shown().lightsGroup;
    const int podium = lights.indexOf(*shown().podium);
    for (const CarouselLight& light : shown().carouselArray) {
        const int at = lights.indexOf(*light.image);
        // The scale stands for depth: below 1 is far, above 1 is near, and a higher index in the
        // group is drawn later, in front. Lights within 0.001 of 1 are level with the podium and
        // may be on either side.
        if (light.image->xScale < 0.999f) {
            EXPECT_LT(at, podium);
        } else if (light.image->xScale > 1.001f) {
            EXPECT_GT(at, podium);
        }
    }
}

TEST_F(ClosetTest, TheBackdropKeepsTapsFromTheRooms) {
    world.tap({160, 60});
    // This first tap shows that the rooms do answer at this spot; without it an unchanged count
    // below would prove nothing.
    ASSERT_EQ(roomTaps, 1);
    openOn(kPink);
    world.tap({160, 60});
    EXPECT_EQ(roomTaps, 1) << "the closet took the tap";
}

} // namespace
} // namespace game::markettesting

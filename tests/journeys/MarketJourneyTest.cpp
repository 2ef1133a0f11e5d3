// The market, the closet and the offers played in the home, each errand from its own save and checked in
// the coins and rows that the next start of the game finds.
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupManager.h"
#include "game/home/HomeJourney.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/home/lowerbar/LowerBarSelectorBuilder.h"
#include "game/home/lowerbar/LowerBarView.h"
#include "game/market/ClothesStockPopup.h"
#include "game/market/MarketButton.h"
#include "game/market/MarketPopup.h"
#include "game/market/StockButton.h"
#include "game/market/closet/ClosetController.h"
#include "game/market/offers/AfterBuyVipPopup.h"
#include "game/market/offers/BuyCoinsPopup.h"
#include "game/market/offers/BuyRingPopup.h"
#include "game/market/offers/NotEnoughEnergyPopup.h"
#include "game/market/offers/VipPopup.h"

namespace game::testing {
namespace {

constexpr ProductId kApple = 1;
constexpr ProductId kEnergyPotion = 45;
constexpr ProductId kBluePhone = 202;
constexpr ProductId kLockedCamera = 304;
constexpr ProductId kGreyMouseEars = 1201;

// Declared ahead because Errand's functions take the fixture, while the fixture is itself
// parameterised by Errand.
class MarketJourney;

/// One errand: where the save starts, what the player does, and what the next start must find.
struct Errand {
    const char* name;
    HomeSave save;
    std::function<void(MarketJourney&)> play;
    // Compared twice after the restart: with the user data the game has loaded and with the stored
    // money column.
    std::int64_t coinsKept;
    std::function<void(MarketJourney&)> rowsKept;
};

// Holds the one run that an errand plays in. The helpers act on whatever `journey` points to at
// the call, so after restart() they read the new game, while references to nodes or windows taken
// before it are dead.
class MarketJourney : public HomeTest, public ::testing::WithParamInterface<Errand> {
public:
    using HomeTest::classes;
    using HomeTest::stored;
    std::unique_ptr<journeys::Journey> journey;

    journeys::Journey& run() { return *journey; }
    GlobalData& data() { return HomeTest::data(*journey); }
    DatabaseManager& database() { return classes(*journey).get<DatabaseManager>(); }
    PopupWindow* window() { return classes(*journey).get<PopupManager>().actualPopup(); }
    // Throws where the window is missing or of another type, so an errand stops at that step with
    // the game's state in the message instead of going on with a null pointer.
    template <typename Window>
    Window& shown() {
        auto* on = dynamic_cast<Window*>(window());
        if (!on)
            throw std::runtime_error("not the window expected: " + journey->state());
        return *on;
    }
    LowerBarView& bar() { return *home(*journey)->lowerBar()->view; }

    void wait(int ms) { HomeTest::wait(*journey, ms); }
    // Taps the node's own origin, converted to stage coordinates at the call, so the node must
    // already be in its place. The wait then gives the game time to act on the tap before the next
    // step looks.
    void tap(const engine::Node& node, int thenWait = 700) {
        const auto at = node.toStage({0, 0});
        journey->play(fmt::format("tap {} {}\nwait {}", at.x, at.y, thenWait));
    }
    void tapText(const std::string& text, int thenWait = 1500) {
        journey->play(fmt::format("tap-text {}\nwait {}", text, thenWait));
    }
    void closeWindow() { tap(*window()->closeButton, 1200); }
    // Taps a fixed stage point instead of a node, so it depends on the balance staying there.
    void tapMoney() { journey->play("tap 34 29\nwait 1200"); }
    /// The row of a category or product on the page that the market or the wardrobe shows.
    template <typename Row>
    Row& row(const PagedWindow& paged, std::function<bool(const Row&)> which) {
        // Without a page the loop is skipped and the call ends in the same error as a page that
        // lacks the row. Children of other types fail the cast and are passed over; the first
        // match in child order wins.
        const auto* page = paged.shownPage();
        for (int i = 0; page && i < page->numChildren(); ++i)
            if (auto* found = dynamic_cast<Row*>(&page->child(i)); found && which(*found))
                return *found;
        throw std::runtime_error("no such row: " + journey->state());
    }
    // Searches only the page shown now, so a nested category needs its parent opened first, as
    // with "phones" and then "phones_zibuphone".
    void openCategory(std::string_view id) {
        tap(row<MarketCategoryRow>(shown<MarketPopup>(),
                                   [id](const auto& r) { return r.properties.subcategoryName == id; }));
    }
    MarketProductRow& product(ProductId id) {
        return row<MarketProductRow>(shown<MarketPopup>(),
                                     [id](const auto& r) { return r.properties.product_id == id; });
    }

    // A product without a row and a row without an amount both count as 0.
    int owned(ProductId id) {
        for (const auto& stock : database().getValues({.table = "consumiblesOwned"}))
            if (stock["product_id"].integer() == id)
                return int(stock["amount"].integer().value_or(0));
        return 0;
    }
    bool inProducts(ProductId id) {
        const auto rows = database().getValues({.table = "productsOwned"});
        return std::ranges::any_of(rows, [id](const auto& r) { return r["product_id"].integer() == id; });
    }
    // Throws when the table has no row at all; a slot with nothing in it gives no value.
    std::optional<std::string> equipped(const std::string& slot) {
        return database().getFirst({.table = "equiped"}).value()[slot].text();
    }
    std::optional<std::int64_t> stat(const std::string& column) { return stored(*journey, "stats", column); }

    // The old run is ended first, because assigning the result of start() alone would build the
    // new game while the old one still had the same folder open. The new clock begins 60 seconds
    // after firstRun.
    void restart() {
        journey.reset();
        journey = start({.now = firstRun + 60});
        wait(1100);
    }
};

void buyAndEatAnApple(MarketJourney& player) {
    player.tap(*player.bar().storeButton);
    player.openCategory("fruits");
    player.tap(player.product(kApple));
    // The save starts with 500 coins and the apple costs 8.
    EXPECT_EQ(player.data().userData.money, 492);
    player.closeWindow();
    const auto item = player.bar().selector->item->toStage({0, 0});
    player.run().play(fmt::format("drag {} {} 160 300 400\nwait 2000", item.x, item.y));
}

void buyAndUseABluePhone(MarketJourney& player) {
    player.tap(*player.bar().storeButton);
    player.openCategory("phones");
    player.openCategory("phones_zibuphone");
    auto& blue = player.product(kBluePhone);
    player.tap(blue);
    // Buying also puts the phone to use: the icon shows on the same row without a second tap.
    EXPECT_TRUE(blue.equipedIcon->isVisible);
    player.closeWindow();
}

void meetTheLockOnACamera(MarketJourney& player) {
    player.tap(*player.bar().storeButton);
    player.openCategory("cameras");
    player.openCategory("cameras_zibucam");
    auto& locked = player.product(kLockedCamera);
    // A failed ASSERT leaves only this function; the restart and the checks after it still run.
    ASSERT_TRUE(locked.isLocked);
    player.tap(locked);
    // The market is still the only popup, so the tap on the locked row opened no offer and no
    // purchase.
    EXPECT_EQ(player.run().game().popupNames(), std::vector<std::string>{"showHouseStuffMarket"});
    player.closeWindow();
}

void runShortOfCoinsForAnApple(MarketJourney& player) {
    player.tap(*player.bar().storeButton);
    player.openCategory("fruits");
    player.tap(player.product(kApple));
    // Five coins do not cover the apple's 8, so the offer opens on top of the market. That is why
    // two windows are closed below, the offer first.
    EXPECT_EQ(player.run().game().popupNames(),
              (std::vector<std::string>{"showFoodMarket", "notEnoughMoney"}));
    player.closeWindow();
    player.closeWindow();
}

void runShortOfEnergyAndDrinkThePotion(MarketJourney& player) {
    player.tap(*player.bar().playButton, 1500);
    player.run().play("tap 160 220\nwait 1200");
    auto& offer = player.shown<NotEnoughEnergyWindow>();
    player.tap(*offer.buyButtonGroup, 1500);
    EXPECT_EQ(player.window(), nullptr);
    // Up from the 20 in the save: the potion works as part of the purchase. It costs 60 coins,
    // which leaves the 440 the errand expects.
    EXPECT_EQ(player.data().userStats[Need::Energy], 80);
}

void tryOnBuyWearAndTakeOffMouseEars(MarketJourney& player) {
    // The controller comes from the class manager and not from a popup, so this reference holds
    // while windows open and close.
    auto& closet = MarketJourney::classes(player.run()).get<ClosetController>();
    player.tap(*player.bar().storeButton);
    player.openCategory("ear");
    player.openCategory("ears_mouse");
    // For clothes, a tap on the product opens the closet to try them on, and no purchase is made
    // yet.
    player.tap(player.product(kGreyMouseEars), 1500);
    ASSERT_EQ(closet.state(), ClosetState::Open) << player.run().state();
    EXPECT_EQ(player.data().productsEquiped[EquipSlot::Ear], std::nullopt) << "only tried on";
    // One tap on the closet's button both buys and wears: the slot is filled afterwards, and 250
    // of the 500 coins are gone.
    player.tap(*closet.button.tapListener, 4000);
    EXPECT_EQ(player.data().productsEquiped[EquipSlot::Ear], kGreyMouseEars);
    EXPECT_TRUE(closet.button.equipedGroup->isVisible);
    player.tap(*closet.backButton, 1500);
    EXPECT_EQ(player.run().game().popupNames(), std::vector<std::string>{"showClothesMarket"});
    player.closeWindow();

    // Off again, through the wardrobe.
    player.tap(*player.bar().wardrobeButton, 1200);
    auto& wardrobe = player.shown<ClothesStockPopup>();
    player.tap(player.row<StockCategoryRow>(
        wardrobe, [](const auto& r) { return r.properties.subcategoryName == "ear"; }));
    // This row is looked up only after the tap above has turned the page. It has the same type as
    // the category rows and is told apart by its flag alone.
    player.tap(
        player.row<StockCategoryRow>(wardrobe, [](const auto& r) { return r.properties.isUnequipButton; }));
    EXPECT_EQ(player.data().productsEquiped[EquipSlot::Ear], std::nullopt);
    player.closeWindow();
}

void watchTheVideoForCoins(MarketJourney& player) {
    player.tapMoney();
    auto& shop = player.shown<GenericWindow>();
    const auto rows = BuyCoinsPopup::rows(shop);
    ASSERT_EQ(rows.size(), 6u) << "the free video leads while an ad is ready";
    player.tap(*rows.front(), 5000);
    // The video adds 20 coins to the 500 in the save.
    EXPECT_EQ(player.data().userData.money, 520);
    // Compares addresses, so a shop that was closed and replaced by a new one would fail.
    EXPECT_EQ(player.window(), &shop) << "the shop stays";
    player.closeWindow();
}

void cancelAPackThenBuyIt(MarketJourney& player) {
    player.tapMoney();
    auto& shop = player.shown<GenericWindow>();
    const auto pack = BuyCoinsPopup::rows(shop)[1]; // the first pack, under the free video
    player.tap(*pack, 1000);
    player.tapText("Cancel");
    // Opening the purchase and cancelling it moves no coins, and the same row can be tapped again.
    // The pack then adds 2000.
    EXPECT_EQ(player.data().userData.money, 500);
    player.tap(*pack, 1000);
    player.tapText("Buy");
    EXPECT_EQ(player.data().userData.money, 2500);
    EXPECT_EQ(player.window(), &shop) << "the shop stays for another pack";
    player.closeWindow();
}

void buyARing(MarketJourney& player) {
    player.wait(8000); // the named pet's account is made and its rings read
    // The count must be known to be 0 here, or the 1 below would not prove that this purchase gave
    // the ring.
    ASSERT_EQ(player.data().userData.numRings, 0);
    player.run().play("send buyRing\nwait 1200");
    auto& shop = player.shown<BuyRingWindow>();
    EXPECT_EQ(shop.numRingsLabel->text(), "0");
    player.tap(*shop.buyButtonGroup, 1000);
    player.tapText("Buy", 3000);
    // The ring is paid for in the purchase dialog and not in coins, so the errand still expects
    // 500 at the end.
    EXPECT_EQ(player.data().userData.numRings, 1);
    // The label of the window already open has to follow the purchase, without the window being
    // shown again.
    EXPECT_EQ(shop.numRingsLabel->text(), "1");
    EXPECT_EQ(player.window(), &shop);
    player.closeWindow();
}

void goVipAndBeThanked(MarketJourney& player) {
    player.wait(8000);
    player.run().play("send showVIP\nwait 1500");
    player.tap(*player.shown<VipWindow>().buyButtonGroup, 1000);
    player.tapText("Buy", 3000);
    auto& thanks = player.shown<AfterBuyVipWindow>();
    player.tap(*thanks.acceptButton, 1500);
    EXPECT_EQ(player.window(), nullptr);
    // Going VIP brings coins as well: the errand starts with 500 and expects 1000 after the
    // restart.
    EXPECT_TRUE(player.data().userData.isVIP);
}

void cancelVip(MarketJourney& player) {
    player.run().play("send showVIP\nwait 1500");
    auto& offer = player.shown<VipWindow>();
    player.tap(*offer.buyButtonGroup, 1000);
    // The button is hidden while the purchase waits for an answer, so it cannot be started twice;
    // cancelling brings it back.
    EXPECT_FALSE(offer.buyButtonGroup->isVisible);
    player.tapText("Cancel");
    EXPECT_TRUE(offer.buyButtonGroup->isVisible) << "offered again";
    player.closeWindow();
    EXPECT_FALSE(player.data().userData.isVIP);
}

// Fields left out of a save keep their defaults, which include 500 coins. The closet errand starts
// at level 10 and therefore marks both growths as seen, so that their staging does not come
// between the taps.
const Errand kErrands[] = {
    {"FoodBoughtAndEaten",
     {.lastLocation = 2, .food = 50},
     buyAndEatAnApple,
     492,
     [](MarketJourney& kept) {
         EXPECT_EQ(kept.owned(kApple), 1) << "the first run's apple and the one bought, less one eaten";
         // A floor and not an exact value, since needs fall with time: the save starts at 50 and
         // the apple has to add about 10.
         EXPECT_GE(kept.stat("food"), 60);
     }},
    {"HouseItemBoughtAndUsed",
     {},
     buyAndUseABluePhone,
     350,
     [](MarketJourney& kept) {
         EXPECT_TRUE(kept.inProducts(kBluePhone));
         // The slot holds the product's id as text, here "202".
         EXPECT_EQ(kept.equipped("phone"), std::to_string(kBluePhone));
     }},
    {"LevelLockMet",
     {},
     meetTheLockOnACamera,
     500,
     [](MarketJourney& kept) { EXPECT_FALSE(kept.inProducts(kLockedCamera)); }},
    {"ShortOfCoins",
     {.lastLocation = 2, .money = 5},
     runShortOfCoinsForAnApple,
     5,
     [](MarketJourney& kept) { EXPECT_EQ(kept.owned(kApple), 1); }},
    {"ShortOfEnergy",
     {.energy = 20},
     runShortOfEnergyAndDrinkThePotion,
     440,
     [](MarketJourney& kept) {
         // The potion left 80; one point is allowed for the time that passes up to this check.
         EXPECT_GE(kept.stat("energy"), 79);
         EXPECT_EQ(kept.owned(kEnergyPotion), 0) << "drunk at once, never stocked";
     }},
    {"ClothesTriedOnBoughtWornAndTakenOff",
     {.level = 10, .toddlerSaw = true, .kidSaw = true, .lastLocation = 4, .rated = true},
     tryOnBuyWearAndTakeOffMouseEars,
     250,
     [](MarketJourney& kept) {
         // Taking the ears off empties the slot but leaves them owned.
         EXPECT_TRUE(kept.inProducts(kGreyMouseEars));
         EXPECT_EQ(kept.equipped("ear"), std::nullopt);
     }},
    {"RewardedVideoWatched", {}, watchTheVideoForCoins, 520, [](MarketJourney&) {}},
    {"CoinPackCancelledThenBought", {}, cancelAPackThenBuyIt, 2500, [](MarketJourney&) {}},
    {"RingBought",
     {},
     buyARing,
     500,
     [](MarketJourney& kept) {
         // The ring count is read from the server some time after the start, so the new run waits
         // as long as the errand did.
         kept.wait(8000);
         EXPECT_EQ(kept.data().userData.numRings, 1) << "the server keeps the ring";
     }},
    {"VipBought",
     {},
     goVipAndBeThanked,
     1000,
     [](MarketJourney& kept) { EXPECT_EQ(kept.stored(kept.run(), "user", "isVIP"), 1); }},
    {"VipCancelled",
     {},
     cancelVip,
     500,
     [](MarketJourney& kept) { EXPECT_EQ(kept.stored(kept.run(), "user", "isVIP"), 0); }},
};

// Plays the errand in one run and judges it in the next. Checks inside the errand see the live
// game; those after restart() see only what was kept. Money is compared in the loaded data and in
// the table, so that a fault in either loading or storing shows.
TEST_P(MarketJourney, KeepsTheCoinsAndRowsAfterARestart) {
    journey = startHome(GetParam().save);
    GetParam().play(*this);
    restart();
    EXPECT_EQ(data().userData.money, GetParam().coinsKept);
    EXPECT_EQ(stored(*journey, "user", "money"), GetParam().coinsKept);
    GetParam().rowsKept(*this);
}

// The errand's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Errands, MarketJourney, ::testing::ValuesIn(kErrands),
                         [](const auto& errand) { return std::string(errand.param.name); });

} // namespace
} // namespace game::testing

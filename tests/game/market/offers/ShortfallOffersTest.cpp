// The offers that come when the player is short: of coins, a coin pack and the way into the coin shop; of
// energy, a potion that is paid and drunk once its window has closed.
#include "ShopFixture.h"
#include "game/market/offers/NotEnoughEnergyPopup.h"
#include "game/market/offers/NotEnoughMoneyPopup.h"

namespace game::markettesting {
namespace {

// The price in coins. The potion's energy is also 60, but that is a separate number: the tests
// check 20 + 60 = 80 for it.
constexpr std::int64_t kPotionPrice = 60;

struct ShortfallTest : ShopFixture {
    // Writes the balance both in memory and in the database, so that data.userData.money and
    // storedMoney() start out equal. Changing only one would make the later comparisons
    // meaningless.
    void setMoney(std::int64_t coins) {
        data.userData.money = coins;
        ASSERT_TRUE(database->updateValues({.table = "user", .columns = {"money"}, .values = {coins}}));
    }
    void setEnergy(int energy) { data.userStats[Need::Energy] = energy; }
    NotEnoughEnergyWindow* energyOffer() { return onScreen<NotEnoughEnergyWindow>(); }
    NotEnoughMoneyWindow* moneyOffer() { return onScreen<NotEnoughMoneyWindow>(); }
    int count(std::string_view line) const { return int(std::ranges::count(analytics, line)); }
};

// Pins the limit from both sides: 26 still lets the player play and opens nothing, 25 refuses and
// brings the offer.
TEST_F(ShortfallTest, TheEnergyOfferComesAtTwentyFiveAndNotAbove) {
    setEnergy(26);
    EXPECT_TRUE(stats.checkIfEnoughEnergyToPlay());
    wait(600);
    EXPECT_EQ(energyOffer(), nullptr);
    setEnergy(25);
    EXPECT_FALSE(stats.checkIfEnoughEnergyToPlay());
    wait(600);
    ASSERT_NE(energyOffer(), nullptr);
    EXPECT_EQ(count("NotEnoughEnergyPopup BuyPotion=false"), 1);
    EXPECT_EQ(energyOffer()->potion->description, "potion_energy_60");
}

TEST_F(ShortfallTest, ThePotionIsPaidAndDrunkOnlyAfterTheWindowCloses) {
    setEnergy(20);
    // Exactly the price, so the purchase must be allowed and must leave 0.
    setMoney(kPotionPrice);
    open("notEnoughEnergy");
    tapOn(*energyOffer()->buyButtonGroup);
    EXPECT_EQ(heard("buttonbuy"), 1);
    EXPECT_EQ(count("NotEnoughEnergyPopup BuyPotion=true"), 1);
    EXPECT_EQ(data.userData.money, kPotionPrice) << "not before the close";
    // Read before the window closes, so the comparison below counts only the refreshes that come
    // with the potion.
    const int refreshes = home().refreshes;
    // Must change nothing: the player pays once and drinks one potion.
    tapOn(*energyOffer()->buyButtonGroup); // a second tap while it closes
    wait(800);
    EXPECT_EQ(energyOffer(), nullptr);
    EXPECT_EQ(storedMoney(), 0);
    // One potion only: 20 + 60 = 80.
    EXPECT_EQ(data.userStats[Need::Energy], 80);
    EXPECT_GT(home().refreshes, refreshes);
    EXPECT_TRUE(itemService.getConsumiblesOwnedByStore(StoreId::Potions).empty()) << "drunk, not stocked";
}

TEST_F(ShortfallTest, ClosingTheEnergyOfferPaysNothing) {
    setEnergy(20);
    setMoney(500);
    open("notEnoughEnergy");
    tapOn(*energyOffer()->closeButton);
    wait(800);
    EXPECT_EQ(presenter.actualPopup(), nullptr);
    EXPECT_EQ(storedMoney(), 500);
    EXPECT_EQ(data.userStats[Need::Energy], 20);
}

TEST_F(ShortfallTest, TooFewCoinsForThePotionBringTheMoneyOfferOverIt) {
    setEnergy(20);
    // One coin short, 59 against 60, the closest case that must be refused.
    setMoney(kPotionPrice - 1);
    open("notEnoughEnergy");
    auto* energy = energyOffer();
    tapOn(*energy->buyButtonGroup);
    wait(800);
    ASSERT_NE(moneyOffer(), nullptr);
    moneyOffer()->popupEnded();
    wait(800);
    // The same window as before, so the energy offer waited underneath while the money offer was
    // on top.
    EXPECT_EQ(energyOffer(), energy) << "back to the potion";
    EXPECT_EQ(storedMoney(), kPotionPrice - 1);
    EXPECT_EQ(data.userStats[Need::Energy], 20);
}

TEST_F(ShortfallTest, TheMoneyOfferSellsItsPackOnceAndStaysWhenThePurchaseFails) {
    setMoney(10);
    // The argument is the change in coins, hence negative: spending 100 with 10 in hand is
    // refused, and the refusal itself sends the request that opens the offer.
    EXPECT_FALSE(stats.checkIfEnoughMoney(-100));
    wait(600);
    auto* offer = moneyOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->priceLabel->priceLabel.text(), "$4.99");
    EXPECT_EQ(count("NotEnoughMoneyPopup State=show"), 1);

    tapOn(*offer->buyButtonGroup);
    EXPECT_EQ(shop.bought, std::vector<std::string>{"zibu.inapps.coins.basic2"});
    shop.fail();
    wait(400);
    EXPECT_EQ(moneyOffer(), offer);

    // A second try on the same window, which works only if the failure left the button usable.
    tapOn(*offer->buyButtonGroup);
    shop.complete([this](const std::string&) { stats.addDeltaToMoney(5000); });
    wait(800);
    EXPECT_EQ(moneyOffer(), nullptr);
    EXPECT_EQ(storedMoney(), 5010);
    // Counted per tap and not per finished purchase: the failed try and the successful one give 2.
    EXPECT_EQ(count("NotEnoughMoneyPopup State=buy"), 2);
}

TEST_F(ShortfallTest, TheSignSwingsToRestAndNamesThePack) {
    shop.product("zibu.inapps.coins.basic2").priceString = "R$ 9,90";
    open("notEnoughMoney");
    auto* offer = moneyOffer();
    EXPECT_EQ(offer->priceLabel->priceLabel.text(), "R$ 9,90");
    // Looked at right after opening, while the sign is still swinging; after the further 3200 it
    // must hang straight.
    EXPECT_GT(std::abs(offer->signGroup->rotation), 0.5f);
    wait(3200);
    EXPECT_NEAR(offer->signGroup->rotation, 0, 0.01);
    bool namesCoins = false;
    // The sign writes the amount without the dot used in the coin shop, so it is "5000" and not
    // "5.000". The search covers every child and so does not depend on their order.
    for (int i = 0; i < offer->signGroup->numChildren(); ++i)
        namesCoins = namesCoins || offer->signGroup->child(i).shownText() == "5000";
    EXPECT_TRUE(namesCoins);
}

TEST_F(ShortfallTest, MoreOptionsOpensTheCoinShopAboveAndComesBack) {
    open("notEnoughMoney");
    auto* offer = moneyOffer();
    tapOn(*offer->moreOptionsButton);
    wait(800);
    EXPECT_EQ(count("NotEnoughMoneyPopup State=moreoptions"), 1);
    auto* coins = onScreen<GenericWindow>();
    ASSERT_NE(coins, nullptr);
    // The two window types are related, so the cast alone might also accept the money offer;
    // comparing the pointers shows that another window is on top.
    EXPECT_NE(coins, offer);
    coins->popupEnded();
    wait(800);
    EXPECT_EQ(moneyOffer(), offer);
}

} // namespace
} // namespace game::markettesting

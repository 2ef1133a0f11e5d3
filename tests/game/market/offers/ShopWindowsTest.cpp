// The windows that sell for real money: the coin shop with its free video, the ring shop, the VIP offer in
// both forms with its thanks, bought, failed and cancelled through a store that the test answers.
#include "ShopFixture.h"
#include "game/gui/ColorList.h"
#include "game/market/offers/AfterBuyVipPopup.h"
#include "game/market/offers/BuyCoinsPopup.h"
#include "game/market/offers/BuyRingPopup.h"
#include "game/market/offers/VipPopup.h"
#include "journeys/StageBox.h"

namespace game::markettesting {
namespace {

struct ShopWindowsTest : ShopFixture {
    /// What the store grants for each product, as the real one does.
    void grant(const std::string& productId) {
        // The id must be a known one, since the pointer is dereferenced unchecked. The ids come
        // from the purchases themselves.
        const StoreProduct& product = *shop.getProductInfo(productId);
        switch (product.onPurchase.action) {
        case PurchaseAction::AddCoins: stats.addDeltaToMoney(*product.onPurchase.amount); break;
        case PurchaseAction::AddRings:
            // An empty numRings means the balance has not arrived yet. It stays empty instead of
            // becoming 1, which is the case the test with the ring reload relies on.
            if (data.userData.numRings)
                ++*data.userData.numRings;
            break;
        // VIP grants three things: the flag, one ring if the balance is known, and 500 coins.
        case PurchaseAction::Vip:
            data.userData.isVIP = true;
            if (data.userData.numRings)
                ++*data.userData.numRings;
            stats.addDeltaToMoney(500);
            break;
        }
    }
    // Grants, reports, then waits long enough for the window's reaction to play out. Tests that
    // check what shows at the very moment of the report call shop.complete() directly.
    void completePurchase() {
        shop.complete([this](const std::string& id) { grant(id); });
        wait(800);
    }
    // Puts each row on one line, as in "10.000 $9.99 best", so one comparison covers the amount,
    // the price, the mark and the order of the rows.
    std::vector<std::string> rowTitles(const GenericWindow& window) {
        std::vector<std::string> titles;
        for (CoinShopRow* row : BuyCoinsPopup::rows(window))
            titles.push_back(row->nameGroup->text() + " " + row->priceGroup->priceLabel.text() +
                             (row->bestChoiceImg ? " best" : ""));
        return titles;
    }
    // Only whole lines match, so the event's parameter must be part of the argument.
    int count(std::string_view line) const { return int(std::ranges::count(analytics, line)); }
};

// Dragged as far as it goes, the list shows its last row whole, inside the scroll area; each row's amount
// and the word under it start in one column.
TEST_F(ShopWindowsTest, TheCoinShopScrollsToItsLastRowWholeAndKeepsItsWordsInAColumn) {
    // Run with five rows and then with six, because the video row makes the list longer and moves
    // its end.
    for (const bool video : {false, true}) {
        shop.videoReady = video;
        open("buyCoins");
        auto* window = onScreen<GenericWindow>();
        ASSERT_NE(window, nullptr);
        auto& input = world.run.input();
        input.press({160, 380}, world.run.time());
        world.steps(1);
        // Thirty moves of 12 carry the finger from 380 up to 380 - 360 = 20, the point of the
        // release below. A step after each move lets the game see a drag and not one jump.
        for (int i = 1; i <= 30; ++i) {
            input.move({160, 380 - 12.f * float(i)}, world.run.time());
            world.steps(1);
        }
        input.release({160, 20}, world.run.time());
        wait(800);
        const engine::Box area = journeys::stageBox(*window->itemContainer);
        const auto rows = BuyCoinsPopup::rows(*window);
        // The row's visible extent is taken from its price and name together, as either of them
        // may reach lower.
        const engine::Box last =
            journeys::stageBox(*rows.back()->priceGroup).merged(journeys::stageBox(*rows.back()->nameGroup));
        EXPECT_LE(last.bottom(), area.bottom()) << "with the video row: " << video;
        // The frame is found by its place as the row's second child, so a change in the order of
        // the row's children breaks this check.
        const auto& frame = rows.back()->child(1);
        EXPECT_LE(journeys::stageBox(frame).bottom(), area.bottom()) << "with the video row: " << video;
        for (const CoinShopRow* row : rows) {
            // Measured on the stage, so the different parents of the two labels do not matter; a
            // difference of up to 2 is accepted.
            const float amountLeft = journeys::stageBox(row->nameGroup->regular()).x;
            EXPECT_NEAR(journeys::stageBox(*row->detailLabel).x, amountLeft, 2) << row->nameGroup->text();
        }
        window->popupEnded();
        wait(600);
    }
}

TEST(CoinAmounts, TakeADotBeforeTheirLastThreeDigits) {
    // Amounts below a thousand stay as they are, so 999 and 0 get no dot, while 2000 becomes
    // "2.000".
    for (const auto& [amount, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {999, "999"}, {2000, "2.000"}, {10000, "10.000"}, {50000, "50.000"}, {0, "0"}})
        EXPECT_EQ(coinAmountText(amount), text);
    // The ring count has room for one digit: 9 is written out, 10 turns into "+9", and an unknown
    // balance reads as "0".
    for (const auto& [rings, text] :
         std::vector<std::pair<std::optional<int>, std::string>>{{std::nullopt, "0"}, {9, "9"}, {10, "+9"}})
        EXPECT_EQ(ringCountText(rings), text);
}

TEST_F(ShopWindowsTest, TheCoinShopListsFivePacksAndTheVideoWhenOneIsReady) {
    open("buyCoins");
    auto* plain = onScreen<GenericWindow>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(rowTitles(*plain), (std::vector<std::string>{"2.000 $1.99", "5.000 $4.99", "10.000 $9.99 best",
                                                           "20.000 $19.99", "50.000 $39.99"}));
    EXPECT_FLOAT_EQ(BuyCoinsPopup::rows(*plain).front()->y, -128);
    for (const auto* row : BuyCoinsPopup::rows(*plain)) {
        EXPECT_EQ(row->nameGroup->regular().color(), ColorList::boldBlueText)
            << "one dark word on the light row";
        // Both layers must start at the same x, or the word would show twice, side by side.
        EXPECT_EQ(row->nameGroup->bold().x, row->nameGroup->regular().x);
    }
    plain->popupEnded();
    wait(600);

    shop.videoReady = true;
    // Changed between two openings, to show that the window takes the price from the store each
    // time and prints it as given, whatever the currency format.
    shop.product("zibu.inapps.coins.basic2").priceString = "4,99 €";
    open("buyCoins");
    auto* withVideo = onScreen<GenericWindow>();
    ASSERT_NE(withVideo, nullptr);
    const auto titles = rowTitles(*withVideo);
    // Asserted, because the lines below index into the list.
    ASSERT_EQ(titles.size(), 6u);
    EXPECT_EQ(titles[0], "20 Free");
    EXPECT_EQ(titles[2], "5.000 4,99 €");
    // The first pack is now row 1. It sits 70 lower than before, from -128 to -58, which leaves
    // the top place to the video.
    EXPECT_FLOAT_EQ(BuyCoinsPopup::rows(*withVideo)[1]->y, -58);
}

TEST_F(ShopWindowsTest, APackRowBuysThroughTheStoreAndTheShopStaysOpen) {
    const std::int64_t before = data.userData.money;
    open("buyCoins");
    auto* window = onScreen<GenericWindow>();
    // Without the video row, index 2 is the third pack, basic3 with 10000 coins.
    tapOn(*BuyCoinsPopup::rows(*window)[2]);
    wait(300);
    EXPECT_EQ(shop.bought, std::vector<std::string>{"zibu.inapps.coins.basic3"});
    EXPECT_EQ(heard("positive"), 1);
    completePurchase();
    EXPECT_EQ(storedMoney(), before + 10000);
    // The same pointer, so the shop was neither closed nor opened again by the purchase.
    EXPECT_EQ(onScreen<GenericWindow>(), window);
}

TEST_F(ShopWindowsTest, TheVideoPaysTwentyCoinsOnceWatchedAndSaysSoWhenThereIsNone) {
    const std::int64_t before = data.userData.money;
    shop.videoReady = true;
    open("buyCoins");
    tapOn(*BuyCoinsPopup::rows(*onScreen<GenericWindow>())[0]);
    wait(300);
    // The reward is stored only when a video was ready. Calling an empty function would throw, so
    // the test stops here if there is none.
    ASSERT_TRUE(shop.reward);
    EXPECT_EQ(storedMoney(), before) << "paid only once the video was seen";
    shop.reward();
    EXPECT_EQ(storedMoney(), before + 20);

    shop.videoReady = false; // gone between the window's opening and the tap
    // The open window still has its video row, so index 0 is still the video. The store now
    // answers through onNone, and an alert comes up on top.
    tapOn(*BuyCoinsPopup::rows(*onScreen<GenericWindow>())[0]);
    wait(800);
    EXPECT_NE(dynamic_cast<AlertWindow*>(presenter.actualPopup()), nullptr);
    EXPECT_EQ(storedMoney(), before + 20);
}

TEST_F(ShopWindowsTest, TheRingShopShowsTheBalanceAndPopsItAfterEachRing) {
    // Set before the window opens, since the label's first text is checked right after.
    data.userData.numRings = 9;
    open("buyRing");
    auto* window = onScreen<BuyRingWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->numRingsLabel->text(), "9");
    tapOn(*window->buyButtonGroup);
    EXPECT_EQ(shop.bought, std::vector<std::string>{"zibu.inapps.rings.pack1"});
    // Called directly because the pop must be seen at its start: the scale is 1.5 right after the
    // report and back to 1 after a wait of 600, which completePurchase() would already have
    // passed.
    shop.complete([this](const std::string& id) { grant(id); });
    EXPECT_EQ(window->numRingsLabel->text(), "+9");
    EXPECT_FLOAT_EQ(window->numRingsLabel->xScale, 1.5f);
    EXPECT_EQ(home().calls.back(), "rings");
    wait(600);
    EXPECT_FLOAT_EQ(window->numRingsLabel->xScale, 1);
    EXPECT_EQ(onScreen<BuyRingWindow>(), window) << "open for another ring";
    window->popupEnded();
    wait(600);
    // The last two calls are compared in order: the home first learns that the popup is gone, then
    // that the black screen is.
    EXPECT_EQ((std::vector<std::string>(home().calls.end() - 2, home().calls.end())),
              (std::vector<std::string>{"popupGone", "blackScreenGone"}));
}

TEST_F(ShopWindowsTest, ARingBoughtBeforeTheBalanceArrivedShowsNoneAndAsksForIt) {
    open("buyRing");
    auto* window = onScreen<BuyRingWindow>();
    EXPECT_EQ(window->numRingsLabel->text(), "0");
    tapOn(*window->buyButtonGroup);
    // numRings is still empty, so grant() adds no ring. The label stays at "0", and the window
    // asks once for the balance to be loaded again.
    shop.complete([this](const std::string& id) { grant(id); });
    EXPECT_EQ(window->numRingsLabel->text(), "0");
    EXPECT_EQ(ringReloads, 1);
}

TEST_F(ShopWindowsTest, TheVipOfferIsForcedOnlyWhenAskedSo) {
    struct Form {
        std::any params;
        float size;
        bool forced;
    };
    // The forced form is taller (198 against 160) and has the video button in place of the close
    // button. Empty params must give the same window as VipOptions{false}.
    for (const Form& form : {Form{VipOptions{true}, 198, true}, Form{VipOptions{false}, 160, false},
                             Form{std::any(), 160, false}}) {
        open("showVIP", form.params);
        auto* window = onScreen<VipWindow>();
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->innerHeight(), form.size);
        EXPECT_EQ(bool(window->watchVideoButton), form.forced);
        EXPECT_EQ(bool(window->closeButton), !form.forced);
        EXPECT_FALSE(window->loadingGroup->isVisible);
        window->popupEnded();
        wait(1500);
    }
    // Each of the three openings logs one line with false, as nothing was bought.
    EXPECT_EQ(count("ShowVIPPopup PurchasedVip=false"), 3);
}

TEST_F(ShopWindowsTest, TheVipPanelReadsInOneDarkBlueWithNoDoubledLine) {
    open("showVIP", VipOptions{false});
    auto* window = onScreen<VipWindow>();
    ASSERT_NE(window, nullptr);
    int lines = 0;
    // Held in a std::function so that the lambda can call itself through the captured name on the
    // children of each group.
    std::function<void(const engine::Node&)> look = [&](const engine::Node& node) {
        if (const auto* label = dynamic_cast<const TwoLayerLabel*>(&node)) {
            EXPECT_FLOAT_EQ(label->bold().x, label->regular().x) << label->text() << " shows twice";
        }
        // Texts that show nothing are skipped, so neither the colour check nor the line count
        // depends on empty labels.
        if (const auto* text = dynamic_cast<const BitmapText*>(&node); text && !text->shownText().empty()) {
            ++lines;
            EXPECT_EQ(text->color(), ColorList::boldBlueText) << text->text();
        }
        if (const auto* group = dynamic_cast<const engine::Group*>(&node))
            for (int i = 0; i < group->numChildren(); ++i)
                look(group->child(i));
    };
    look(*window->infoGroup);
    // Fixes the number of lines, and also proves that the walk found texts at all; with none
    // found, the checks above would pass unseen.
    EXPECT_EQ(lines, 4);
}

TEST_F(ShopWindowsTest, AFailedVipPurchaseBringsBackWhatItHid) {
    // Plain or forced; failed at the store, or at the ring's credit after the VIP flag was granted.
    for (const auto& [forced, granted] :
         {std::pair{true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(::testing::Message() << "forced " << forced << ", granted " << granted);
        // Reset on each round, because the third round leaves the flag set for the fourth.
        data.userData.isVIP = false;
        open("showVIP", VipOptions{forced});
        auto* window = onScreen<VipWindow>();
        ASSERT_NE(window, nullptr);
        // Each form has only one of these two buttons and the other pointer is empty, so the
        // choice must follow forced.
        KitButton& wayOut = forced ? *window->watchVideoButton : *window->closeButton;
        tapOn(*window->buyButtonGroup);
        EXPECT_TRUE(window->loadingGroup->isVisible);
        EXPECT_TRUE(window->loadingGroup->spinning());
        EXPECT_FALSE(window->buyButtonGroup->isVisible);
        EXPECT_FALSE(wayOut.isVisible);
        // Set by hand before the failure, to show that the window goes by the failure it is told
        // of and not by the flag: it must stay open either way.
        data.userData.isVIP = granted;
        shop.fail();
        wait(800);
        ASSERT_EQ(onScreen<VipWindow>(), window) << "the offer stays open";
        EXPECT_FALSE(window->loadingGroup->isVisible);
        EXPECT_TRUE(window->buyButtonGroup->isVisible);
        // Visible is not enough: the button must take taps again, or a forced offer would leave
        // the player stuck.
        EXPECT_TRUE(wayOut.isVisible && wayOut.active());
        window->popupEnded();
        wait(1500);
    }
    // Holds for the rounds with the flag granted too: a failed purchase is never logged as bought.
    EXPECT_EQ(count("ShowVIPPopup PurchasedVip=true"), 0);
}

TEST_F(ShopWindowsTest, BoughtVipClosesTheOfferAndThanksThePlayer) {
    const std::int64_t before = data.userData.money;
    open("showVIP", VipOptions{false});
    tapOn(*onScreen<VipWindow>()->buyButtonGroup);
    EXPECT_EQ(heard("positive"), 1);
    completePurchase();
    // A second wait, since the offer has to close before the thanks can take its place.
    wait(800);
    auto* thanks = onScreen<AfterBuyVipWindow>();
    ASSERT_NE(thanks, nullptr);
    // There is no close button here, so the accept button tapped below is the way out.
    EXPECT_FALSE(thanks->closeButton);
    EXPECT_EQ(count("ShowVIPPopup PurchasedVip=false"), 1);
    EXPECT_EQ(count("ShowVIPPopup PurchasedVip=true"), 1);
    EXPECT_TRUE(data.userData.isVIP);
    EXPECT_EQ(storedMoney(), before + 500);
    tapOn(*thanks->acceptButton);
    wait(800);
    EXPECT_EQ(presenter.actualPopup(), nullptr);
}

TEST_F(ShopWindowsTest, WatchingTheAdLetsTheForcedOfferGo) {
    open("showVIP", VipOptions{true});
    tapOn(*onScreen<VipWindow>()->watchVideoButton);
    wait(800);
    // This is the plain ad, counted apart from the one that pays coins, and it closes the offer
    // without a purchase.
    EXPECT_EQ(shop.plainVideos, 1);
    EXPECT_EQ(presenter.actualPopup(), nullptr);
    EXPECT_TRUE(shop.bought.empty());
}

} // namespace
} // namespace game::markettesting

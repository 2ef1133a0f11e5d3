// Words and pictures that used to sink into what they lie on, measured on the screen as drawn: the VIP
// offer's buy bar, the stand-in store's purchase card and the palest sponges of the market.
#include "game/data/DatabaseManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/market/MarketButton.h"
#include "game/services/GameHooks.h"
#include "journeys/Contrast.h"

#include <fmt/format.h>

namespace journeys {
namespace {

class WordsStandOut : public JourneyTest {
protected:
    void SetUp() override {
        {
            auto first = start();
            auto& database = first->game().classes().get<game::DatabaseManager>();
            database.updateValues({.table = "tutorial", .columns = {"zibu_baby_saw"}, .values = {1}});
            // Level 4 opens every sponge colour; the rating letter and the VIP offer wait for level 6.
            database.updateValues(
                {.table = "user", .columns = {"zibuName", "expLevel"}, .values = {"Pip", 4}});
        }
        journey = start({.now = JourneyOptions{}.now + 1});
        journey->play("wait 1500");
    }
    engine::Node& screen() { return journey->game().runtime().root(); }

    std::unique_ptr<Journey> journey;
};

TEST_F(WordsStandOut, TheVipOffersBuyBar) {
    openPopup(journey->game().classes().get<game::GameHooks>(), game::popups::showVIP, game::VipOptions{});
    journey->play("wait 1500");
    expectWordsStandOut(*journey, screen(), "Go VIP");
}

TEST_F(WordsStandOut, TheStandInStoresPurchaseCard) {
    journey->play("send buyCoins\nwait 1200\ntap-text $1.99\nwait 600");
    for (const char* word : {"Test purchase", "Cancel", "Buy"})
        expectWordsStandOut(*journey, screen(), word);
}

TEST_F(WordsStandOut, ThePalestSpongesShowTheirEdgeOnTheLightRows) {
    journey->play(
        "send showHouseStuffMarket\nwait 1200\ntap-text Sponges\nwait 1200\ntap-text Square\nwait 1200\n"
        "drag 160 330 160 90 800\nwait 300\ndrag 160 330 160 90 800\nwait 300\n"
        "drag 160 330 160 170 800\nwait 800");
    int seen = 0;
    std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
        if (auto* row = dynamic_cast<game::MarketProductRow*>(&node)) {
            const auto& colour = row->properties.color;
            if (colour && (colour->name == "snowwhite" || colour->name == "mysticsilver" ||
                           colour->name == "stardust")) {
                ++seen;
                const engine::Color edge = outlineOf(*journey, row->icon);
                const engine::Color backdrop = backdropOf(*journey, row->icon);
                EXPECT_GE(contrastRatio(edge, backdrop), kOutlineContrast) << colour->name;
            }
            return;
        }
        if (auto* group = dynamic_cast<engine::Group*>(&node))
            for (int i = 0; i < group->numChildren(); ++i)
                visit(group->child(i));
    };
    visit(screen());
    EXPECT_EQ(seen, 3) << "the three pale sponges are in view";
}

} // namespace
} // namespace journeys

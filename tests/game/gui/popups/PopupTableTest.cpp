// The request table, and the requests that cannot be shown.
#include "game/gui/popups/PresenterFixture.h"

#include <set>

namespace game::testing {
namespace {

TEST(PopupTableTest, ListsEachRequestOnceWithThreeModals) {
    std::set<std::string_view> names, modals;
    for (const PopupRow* row : popups::kRows) {
        EXPECT_TRUE(names.insert(row->name).second) << row->name;
        if (row->kind == PopupKind::Modal) {
            modals.insert(row->name);
            EXPECT_TRUE(row->color) << row->name;
        }
        EXPECT_EQ(popups::rowNamed(row->name), row);
        EXPECT_FALSE(row->window.empty()) << row->name;
    }
    EXPECT_EQ(names.size(), 44u);
    EXPECT_EQ(modals, (std::set<std::string_view>{"newExperienceLevel", "linkAccepted", "showVIP"}));
    EXPECT_EQ(popups::rowNamed("showPopup"), nullptr);
}

TEST(PopupTableTest, TheVipOfferHasAWayOutUnlessItIsForced) {
    const PopupRow& vip = popups::showVIP.row;
    EXPECT_TRUE(vip.usesCloseButton({}));
    EXPECT_TRUE(vip.usesCloseButton(VipOptions{.isForced = false}));
    EXPECT_FALSE(vip.usesCloseButton(VipOptions{.isForced = true}));
    EXPECT_TRUE(popups::askLink.row.usesCloseButton({}));
    EXPECT_FALSE(popups::requireFacebook.row.usesCloseButton({}));
}

TEST_F(PresenterTest, RequestsThatCannotBeShownFailLoudly) {
    auto fails = [&](std::string_view name, std::any params, std::string_view says) {
        try {
            run.events().send(name, std::move(params));
            ADD_FAILURE() << name << " opened";
        } catch (const PopupError& error) {
            EXPECT_NE(std::string(error.what()).find(says), std::string::npos) << error.what();
        }
    };
    fails("missionsPopup", {}, "MissionsPopup.newWindow()");
    table.setConstructor(popups::needLevel10, [this] {
        auto made = window();
        made->size.reset();
        return made;
    });
    fails("needLevel10", {}, "size");
    EXPECT_EQ(presenter.popupGroup().numChildren(), 0);
    EXPECT_TRUE(stack().empty());

    // Params a row does not take are ignored; a name outside the table opens nothing.
    auto market = open("showFoodMarket", std::string("potions"));
    EXPECT_EQ(market->label, "food market");
    run.events().send("showPopup");
    EXPECT_EQ(presenter.popupGroup().numChildren(), 1);
}

// Whoever sends a request without its params, or with params of another type, is refused and heard of;
// the windows already open and the game beneath carry on.
TEST_F(PresenterTest, ARequestWithoutItsParamsIsRefusedAndTheGamePlaysOn) {
    table.setConstructor(popups::howToPlay, [this](const HowToPlayParams&) { return window(); });
    const std::vector<std::pair<std::string_view, std::any>> wrong{
        {"askNameConfirmation", {}},
        {"askNameConfirmation", std::string("Bolt")},
        {"howToPlay", {}},
        {"howToPlay", 3},
        {"genericError", std::string("oops")},
        {"showVIP", AlertParams{}},
    };
    for (const auto& [name, params] : wrong) {
        refused.clear();
        EXPECT_NO_THROW(run.events().send(name, params)) << name;
        ASSERT_EQ(refused.size(), 1u) << name;
        EXPECT_NE(refused.front().find(name), std::string::npos) << refused.front();
    }
    EXPECT_EQ(presenter.popupGroup().numChildren(), 0);
    EXPECT_TRUE(gameTakesTaps());

    // The same requests with their params open as ever, over a window the refusals left alone.
    open("buyCoins");
    refused.clear();
    run.events().send("howToPlay", std::any());
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(stack(), std::vector<std::string>{"A"});
    refused.clear();
    EXPECT_EQ(open("howToPlay", HowToPlayParams{.game = 2})->label, "B");
    EXPECT_EQ(open("askNameConfirmation", AskNameParams{"Bolt"})->label, "Bolt");
    EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B", "Bolt"}));
    EXPECT_TRUE(refused.empty());
}

} // namespace
} // namespace game::testing

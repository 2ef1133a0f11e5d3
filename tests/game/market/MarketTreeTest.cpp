/*
 * Checks the market's category tree as plain data, then as built pages. The first tests count the
 * tree's entries and compare the list of icons to read ahead with the files on disk and the
 * player's level. The walk then builds each store's pages in three languages, goes down through
 * every category row and back, and looks at the texts, pictures and rows it finds. It steers the
 * popup through its fields instead of taps, so no page change has to be waited for on the way.
 */
#include "game/gui/BitmapText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GuiTest.h"
#include "game/market/MarketButton.h"
#include "game/market/MarketFixture.h"
#include "game/market/MarketHierarchy.h"
#include "game/market/MarketPopup.h"

#include <set>

namespace game::testing {
namespace {

/// Every text and picture under a node: a text that is empty, not found or too long for its line, or a
/// picture without a texture, is a gap the player would see. Hidden parts are not looked at.
void expectFilled(const engine::Node& node, const std::string& where) {
    // Returning here skips the whole subtree, so visible children of a hidden group are not
    // checked either.
    if (!node.isVisible)
        return;
    if (const auto* text = dynamic_cast<const BitmapText*>(&node)) {
        if (text->shownText().empty() && text->text().empty())
            ADD_FAILURE() << where << ": an empty text";
        EXPECT_EQ(text->text().find("Not Found"), std::string::npos) << where << ": " << text->text();
        EXPECT_EQ(text->numLines(), 1) << where << ": " << text->text();
        // The width is taken after the text has been shrunk by xScale, with one unit of slack.
        EXPECT_LE(text->width() * text->xScale, text->lineWidth() + 1) << where << ": " << text->text();
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(&node)) {
        EXPECT_NE(image->picture().texture, 0u) << where << ": a picture without its texture";
    }
    // The children get the same path, so a failure names the page and not the node.
    if (const auto* group = dynamic_cast<const engine::Group*>(&node))
        for (int i = 0; i < group->numChildren(); ++i)
            expectFilled(group->child(i), where);
}

TEST(MarketHierarchyTest, TheTreeHasItsPagesAndLeaves) {
    int entries = 0;
    std::set<std::string_view> leaves;
    for (std::string_view key : MarketHierarchy::keys()) {
        const auto page = MarketHierarchy::getCategoryContent(key);
        ASSERT_TRUE(page) << key;
        for (const MarketEntry& entry : *page) {
            ++entries;
            if (!MarketHierarchy::isCategory(entry.subcategoryName))
                leaves.insert(entry.subcategoryName);
        }
    }
    EXPECT_EQ(MarketHierarchy::keys().size(), 14u);
    EXPECT_EQ(entries, 95);
    // The set counts a leaf once even if several pages list it. 95 entries less 84 leaves gives 11
    // for the entries that are categories themselves and for any repeats.
    EXPECT_EQ(leaves.size(), 84u);
    // The potions store has no page of categories because it lists its products directly; fruits
    // is a leaf. Both give no content.
    EXPECT_FALSE(MarketHierarchy::getCategoryContent("potions"));
    EXPECT_FALSE(MarketHierarchy::getCategoryContent("fruits"));
}

TEST(MarketHierarchyTest, TheIconsReadAheadAreThoseOfEveryPageAPlayerCanOpen) {
    struct Case {
        int level;
        std::vector<std::string_view> shown;
        std::vector<std::string_view> notYet;
    };
    // The suit and wings_pixie icons are ruled out at level 1 and required at level 10, so the
    // list has to grow with the level.
    const Case cases[] = {
        {1,
         {"food_fruits", "plushes", "phones_shell", "sponges_natural", "camera_funky"},
         {"suit", "wings_pixie"}},
        {10, {"food_snacks", "suit", "wings_pixie", "stickers_friendship"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto icons = MarketPopup::pageIcons(c.level);
        const std::set<std::filesystem::path> unique(icons.begin(), icons.end());
        EXPECT_EQ(unique.size(), icons.size()) << "each icon is read once";
        for (const auto& icon : icons)
            EXPECT_TRUE(std::filesystem::is_regular_file(bakedResources() / icon)) << icon;
        for (const auto name : c.shown)
            EXPECT_TRUE(unique.contains(MarketHierarchy::iconFile(name))) << name;
        for (const auto name : c.notYet)
            EXPECT_FALSE(unique.contains(MarketHierarchy::iconFile(name))) << name;
    }
}

/// A language, and the clothes store's name in it.
using Language = std::pair<std::string, std::string>;
struct MarketTreeWalk : MarketTest, ::testing::WithParamInterface<Language> {};

// Builds every page of every store, as a player at the top level would see them, and looks into each.
TEST_P(MarketTreeWalk, FindsEveryPageFilled) {
    beginAfresh(GetParam().first);
    data().userData.expLevel = 50;
    auto& market = open<MarketPopup>(popups::showFoodMarket);
    int leaves = 0;
    // A std::function gives the lambda a name it can call itself by. A failed ASSERT inside leaves
    // only the current call, and the callers go on with their next row.
    std::function<void(const std::string&)> walk = [&](const std::string& path) {
        const MarketPage* page = market.shownPage();
        ASSERT_NE(page, nullptr);
        EXPECT_GT(page->numChildren(), 0) << path << " is empty";
        expectFilled(*page, path);
        expectFilled(*market.lowerNavigationGroup, path);
        EXPECT_LE(market.marketLabel->width() * market.marketLabel->xScale, 170) << path;
        if (!market.isCategory) {
            ++leaves;
            for (const auto* row : MarketTest::rowsOf<MarketProductRow>(page)) {
                EXPECT_FALSE(row->isLocked) << path;
                // On the light row the title reads once, in dark blue, not as a white word and its edge.
                EXPECT_EQ(row->titleGroup.regular().color(), ColorList::boldBlueText) << path;
                EXPECT_EQ(row->titleGroup.bold().x, row->titleGroup.regular().x) << path;
                // The effects never run under the price tag, in any language.
                const BitmapText& subtitle = row->subtitleLabel;
                if (subtitle.isVisible && row->priceGroup) {
                    // The text's x is the middle of its line and the words start at the line's
                    // left edge. With x 100, line width 80 and text width 50 they end at 100 - 40
                    // + 50 = 110. The tag's x is its middle too, so half its width is taken off to
                    // get its left edge.
                    const float subtitleEnd = subtitle.x - subtitle.lineWidth() / 2 + subtitle.width();
                    EXPECT_LE(subtitleEnd, row->priceGroup->x - row->priceGroup->width() / 2)
                        << path << ": " << subtitle.text();
                }
            }
            return;
        }
        // The loop goes on reading rows of this page after loadButtons and backStep have put
        // others on show. No time is let pass until the whole walk is over, so keep waits out of
        // it.
        for (const auto* row : MarketTest::rowsOf<MarketCategoryRow>(page)) {
            EXPECT_FALSE(row->isLocked) << path << "/" << row->properties.subcategoryName;
            market.category = std::string(row->properties.subcategoryName);
            market.loadButtons();
            walk(path + "/" + market.category);
            market.backStep();
        }
    };
    for (std::string_view store : MarketPopup::storeCycle(50)) {
        // A store's top page has the store's own name as its category and step 0. All three fields
        // are set before loadButtons, which builds the page from them.
        market.storeSelected = std::string(store);
        market.category = market.storeSelected;
        market.navigationStepNum = 0;
        market.loadButtons();
        if (store == "clothes") {
            EXPECT_EQ(market.marketLabel->text(), GetParam().second);
        }
        walk(market.storeSelected);
    }
    wait(600);
    // The 84 leaves of the tree, and the potions store, which is a leaf page by itself.
    EXPECT_EQ(leaves, 84 + 1);
    EXPECT_EQ(market.pagesOnStrip(), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, MarketTreeWalk,
                         ::testing::Values(Language{"en", "Clothes"}, Language{"es", "Ropa"},
                                           Language{"pt", "Roupas"}));

} // namespace
} // namespace game::testing

/*
 * Checks the catalogue's data more than the code that reads it: pages that must not be empty,
 * fixed id ranges, the shape of effects, unlock levels and texts for shown names. The fixture
 * opens the database for each test, which then reads it as typed rows through the catalogue, as
 * plain SQL, or both. The tests only read, so their order does not matter. An edit to the product
 * data alone can make one fail, and the messages name the product, page or id concerned in most
 * checks.
 */
#include "ProgressFixture.h"
#include "game/data/Catalog.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

// Every page of the market ends in one of these, and each must have something to buy.
const std::vector<std::string> kLeaves{"fruits",
                                       "desserts",
                                       "drinks",
                                       "fastfood",
                                       "snack",
                                       "plush",
                                       "phones_zibuphone",
                                       "phones_shell",
                                       "phones_brick",
                                       "phones_cat",
                                       "phones_ephone",
                                       "sponges_square",
                                       "sponges_eight",
                                       "sponges_rounded",
                                       "sponges_natural",
                                       "cameras_zibucam",
                                       "cameras_compact",
                                       "cameras_retro",
                                       "cameras_kitty",
                                       "cameras_funky",
                                       "wallpaper_hall",
                                       "wallpaper_kitchen",
                                       "wallpaper_bathroom",
                                       "wallpaper_bedroom",
                                       "body_color",
                                       "wings_bird",
                                       "wings_fly",
                                       "wings_pixie",
                                       "wings_dragon",
                                       "antennas_dolly",
                                       "antennas_molly",
                                       "antennas_lightning",
                                       "antennas_tangled",
                                       "antennas_root",
                                       "antennas_asparagus",
                                       "antennas_curly",
                                       "antennas_pippi",
                                       "antennas_wildwest",
                                       "antennas_peacock",
                                       "antennas_pluto",
                                       "antennas_loveisintheair",
                                       "ears_mouse",
                                       "ears_cat",
                                       "ears_rabbit",
                                       "tales_mouse",
                                       "tales_rabbit",
                                       "tales_bird",
                                       "tales_dragon",
                                       "bellies_mouse",
                                       "bellies_dragon",
                                       "bellies_crocodile",
                                       "bellies_lovely",
                                       "bellies_neat",
                                       "bellies_plumber",
                                       "glasses_nerd",
                                       "glasses_aviator",
                                       "glasses_sixties",
                                       "glasses_seventies",
                                       "glasses_love",
                                       "glasses_stars",
                                       "glasses_grill",
                                       "glasses_goggles",
                                       "glasses_3d",
                                       "glasses_scouter",
                                       "glasses_gglass",
                                       "stickers_stars",
                                       "stickers_spots",
                                       "stickers_dots",
                                       "stickers_flower",
                                       "stickers_x",
                                       "stickers_patch",
                                       "stickers_paws",
                                       "stickers_blink",
                                       "stickers_butterfly",
                                       "stickers_hearts",
                                       "stickers_poo",
                                       "stickers_anchor",
                                       "stickers_fishbone",
                                       "stickers_skull",
                                       "stickers_s",
                                       "stickers_g",
                                       "stickers_fandroid",
                                       "stickers_fanboy",
                                       "stickers_friendship"};

struct Content : ProgressFixture {
    Content() { catalog = std::make_unique<Catalog>(open()); }
    // Gathers the products store by store from a list written by hand. A store missing from this
    // list would be passed over by every test that loops over the result, without any failure to
    // show it.
    std::vector<CatalogRow> all() const {
        std::vector<CatalogRow> rows;
        for (const auto store : {StoreId::Food, StoreId::Potions, StoreId::HouseStuff, StoreId::Clothes})
            std::ranges::move(catalog->byStore(store), std::back_inserter(rows));
        return rows;
    }
    // The condition is pasted into the SQL as it stands, so it must be a complete WHERE
    // expression. A count without grouping gives one row even when nothing matches, which is why
    // the row and its first column are read without a check: no match comes back as 0.
    std::int64_t count(const std::string& where) const {
        return database->resources()
            ->queryFirst("SELECT count(*) FROM catalog WHERE " + where)
            ->at(0)
            .integer()
            .value();
    }
    // As a member of the derived fixture it is destroyed before anything the base holds, the
    // database included.
    std::unique_ptr<Catalog> catalog;
};

TEST_F(Content, EveryLeafOfTheMarketHasProducts) {
    // The exact length guards the list itself: a page dropped from it by accident would otherwise
    // just go unchecked. Adding a page means raising this number too.
    ASSERT_EQ(kLeaves.size(), 84u);
    for (const auto& leaf : kLeaves)
        EXPECT_FALSE(catalog->byCategory(leaf).empty()) << leaf;
    EXPECT_EQ(count("unique_part = 'hat'"), 0);
    // The underscore in LIKE stands for any one character, so this takes each category that starts
    // with "sponges" and has at least one character more. The 72 is their total together, not a
    // figure for each page.
    EXPECT_EQ(count("category_id LIKE 'sponges_%'"), 72);
    for (const auto* room : {"hall", "kitchen", "bathroom", "bedroom"})
        EXPECT_EQ(catalog->byCategory(std::string("wallpaper_") + room).size(), 6u) << room;
}

TEST_F(Content, IdsFollowTheRulesOfGiftsAndMissions) {
    // Ids are part of the contract here: 1 to 44 are food and 45 to 51 are potions. Renumbering,
    // or putting a new food in at 45, breaks the test even if the product itself is sound.
    for (ProductId id = 1; id <= 51; ++id) {
        const auto product = catalog->byId(id);
        // An assertion and not an expectation, because the lines below dereference the product and
        // must not run without one.
        ASSERT_TRUE(product) << id;
        EXPECT_EQ(product->store_id, id <= 44 ? StoreId::Food : StoreId::Potions) << id;
        EXPECT_TRUE(product->is_consumible) << id;
        EXPECT_FALSE(product->effects_ifconsum.empty()) << id;
    }
    // Dereferences the product unchecked, which holds because the loop above has already stopped
    // the test if an id up to 51 is missing. An effect without a need compares unequal to any
    // need, so experience never counts as a match.
    const auto gives = [&](ProductId id, Need need) {
        return std::ranges::any_of(catalog->byId(id)->effects_ifconsum,
                                   [&](const Effect& e) { return e.need == need; });
    };
    EXPECT_TRUE(gives(48, Need::Health) && gives(49, Need::Health) && gives(51, Need::Social));
    // With ids 1 to 51 already found in these two stores, a total of 51 leaves no food or potion
    // with an id outside that range.
    EXPECT_EQ(count("store_id IN ('food', 'potions')"), 51);

    const auto energy = catalog->byDescription("potion_energy_60").value();
    // Compares the whole list, so a second effect on this potion fails just as a different amount
    // would.
    EXPECT_EQ(energy.effects_ifconsum, (std::vector<Effect>{{Need::Energy, 60}}));
}

TEST_F(Content, EffectsReadAsTheMarketShowsThem) {
    for (const auto& product : all()) {
        // Holds in both directions: everything in the food and potion stores can be consumed, and
        // nothing in the other two can.
        EXPECT_EQ(product.is_consumible,
                  product.store_id == StoreId::Food || product.store_id == StoreId::Potions)
            << product.description;
        const auto& effects = product.effects_ifconsum;
        // The need is tested first so that 100 points of experience, which carry no need, do not
        // count as a full need.
        const bool allHundred =
            std::ranges::any_of(effects, [](const Effect& e) { return e.need && e.amount == 100; });
        // A single effect of energy 100 would fail here with a size of 1, while energy 60 alone is
        // not bound by this rule.
        if (allHundred) {
            EXPECT_EQ(effects.size(), 5u) << product.description << ": a need of 100 only with all five";
        }
        // An effect with no need is experience. Since it demands a size of 1 and a full need
        // demands 5, no product can mix the two and pass.
        if (std::ranges::any_of(effects, [](const Effect& e) { return !e.need; })) {
            EXPECT_EQ(effects.size(), 1u) << product.description << ": experience stands alone";
        }
        if (!product.is_consumible) {
            EXPECT_TRUE(product.unique_part) << product.description;
        }
        if (product.store_id == StoreId::Clothes) {
            EXPECT_TRUE(product.color) << product.description;
        }
    }
}

TEST_F(Content, StartersAreThereAndUnlocked) {
    for (const auto* description :
         {"houseStuff_sponges_square_mustard", "houseStuff_cameras_zibucam_redcherry",
          "houseStuff_phones_zibuphone_snowwhite", "houseStuff_plush_teddy",
          "houseStuff_wallpaper_hall_malibu", "houseStuff_wallpaper_kitchen_malibu",
          "houseStuff_wallpaper_bathroom_malibu", "houseStuff_wallpaper_bedroom_malibu",
          "clothes_bodycolor_skyblue", "food_fruits_1", "food_fruits_3"}) {
        const auto product = catalog->byDescription(description);
        ASSERT_TRUE(product) << description;
        // The requirement must be absent altogether. A level of 1 fails here, though the food
        // count in the next test accepts it.
        EXPECT_FALSE(product->level_req) << description;
    }
}

TEST_F(Content, APlayerFindsSomethingNewOnTheWayUp) {
    // A set, so ten products unlocking at one level still fill only that level.
    std::set<int> unlocking;
    for (const auto& product : all()) {
        if (product.level_req)
            unlocking.insert(*product.level_req);
    }
    // Counts the levels from 1 to 50 at which nothing unlocks. Five may be empty, so at least 45
    // need a product of their own; requirements above 50 do not help.
    int gaps = 0;
    for (int level = 1; level <= 50; ++level)
        gaps += unlocking.contains(level) ? 0 : 1;
    EXPECT_LE(gaps, 5);
    // Food that a few minigame runs can pay for is there from the start.
    EXPECT_GE(
        std::ranges::count_if(catalog->byStore(StoreId::Food),
                              [](const CatalogRow& food) { return !food.level_req || *food.level_req <= 1; }),
        4);
}

TEST_F(Content, EveryShownNameHasItsText) {
    const auto* resources = database->resources();
    for (const auto& product : all()) {
        // The product's name is a text id, not the words shown. Only the presence of a row is
        // checked, not what it says.
        EXPECT_TRUE(resources->queryFirst("SELECT 1 FROM text WHERE text_id = ?", {product.product_name}))
            << product.product_name;
        // A colour has a text id of its own, and a product without a colour has nothing more to
        // look up.
        if (product.color) {
            EXPECT_TRUE(resources->queryFirst("SELECT 1 FROM text WHERE text_id = ?", {product.color->name}))
                << product.color->name;
        }
    }
    // These ids belong to no product field read above, so the loop cannot reach them and they are
    // listed by hand.
    for (const auto* key : {"loading", "days", "progressSetAside", "comeBackNotification1",
                            "comeBackNotification7", "comeBackNotification8_1", "comeBackNotification8_4"})
        EXPECT_TRUE(resources->queryFirst("SELECT 1 FROM text WHERE text_id = ?", {key})) << key;
}

} // namespace
} // namespace game::testing

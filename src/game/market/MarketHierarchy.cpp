/*
 * Holds the market's category tree as fixed tables and answers which entries a page lists. Each
 * entry pairs a subcategory name with the name of its picture, and kTree ties a page's id to its
 * table. A name that is itself a key in kTree leads to a further page; any other name is a leaf,
 * which MarketCategoryRow uses to ask the catalog for products. The link between levels is
 * therefore nothing but equal spelling.
 */
#include "game/market/MarketHierarchy.h"

#include <array>
#include <utility>

namespace game {
namespace {

using Entry = MarketEntry;

// None of these names is a key in kTree, so each is a leaf. The picture name is written out
// because it does not follow from the entry's name by one rule: "fruits" takes "food_fruits", but
// "snack" takes "food_snacks".
constexpr std::array<Entry, 5> kFood{{{"fruits", "food_fruits"},
                                      {"desserts", "food_desserts"},
                                      {"drinks", "food_drinks"},
                                      {"fastfood", "food_fastfood"},
                                      {"snack", "food_snacks"}}};
// "plush" is a leaf, while the other four are keys and open the tables below. Renaming one of
// those here without its key in kTree would turn the row into a leaf.
constexpr std::array<Entry, 5> kHouseStuff{{{"plush", "plushes"},
                                            {"phones", "phones_zibu"},
                                            {"sponges", "sponges_square"},
                                            {"cameras", "camera_zibu"},
                                            {"wallpapers", "wallpapers"}}};
// Reached by way of houseStuff and then phones. The last entry's name and picture differ,
// "phones_ephone" against "phones_e", so neither can be built from the other.
constexpr std::array<Entry, 5> kPhones{{{"phones_zibuphone", "phones_zibu"},
                                        {"phones_shell", "phones_shell"},
                                        {"phones_brick", "phones_brick"},
                                        {"phones_cat", "phones_cat"},
                                        {"phones_ephone", "phones_e"}}};
constexpr std::array<Entry, 4> kSponges{{{"sponges_square", "sponges_square"},
                                         {"sponges_eight", "sponges_eight"},
                                         {"sponges_rounded", "sponges_rounded"},
                                         {"sponges_natural", "sponges_natural"}}};
// The names begin with the plural "cameras_" and the pictures with the singular "camera_"; mixing
// them up would point to another catalog category or another file.
constexpr std::array<Entry, 5> kCameras{{{"cameras_zibucam", "camera_zibu"},
                                         {"cameras_compact", "camera_compact"},
                                         {"cameras_retro", "camera_retro"},
                                         {"cameras_kitty", "camera_kitty"},
                                         {"cameras_funky", "camera_funky"}}};
// All four share one picture, so the rows differ only in their label. The leaves start with
// "wallpaper_", while the key of the page is the plural "wallpapers".
constexpr std::array<Entry, 4> kWallpapers{{{"wallpaper_hall", "wallpapers"},
                                            {"wallpaper_kitchen", "wallpapers"},
                                            {"wallpaper_bathroom", "wallpapers"},
                                            {"wallpaper_bedroom", "wallpapers"}}};
// "body_color" has no key in kTree and leads straight to products; the other seven open a table of
// their own.
constexpr std::array<Entry, 8> kClothes{{{"body_color", "suit"},
                                         {"ear", "ears_mouse"},
                                         {"antenna", "antennas_dolly"},
                                         {"belly", "bellies_mouse"},
                                         {"sticker", "stickers"},
                                         {"tale", "tales_dragon"},
                                         {"wing", "wings_bird"},
                                         {"glass", "glasses"}}};
constexpr std::array<Entry, 4> kWing{{{"wings_bird", "wings_bird"},
                                      {"wings_fly", "wings_fly"},
                                      {"wings_pixie", "wings_pixie"},
                                      {"wings_dragon", "wings_dragon"}}};
// The size must match the rows: too many do not compile, but too few leave blank entries at the
// end, which would become rows without a name.
constexpr std::array<Entry, 12> kAntenna{{{"antennas_dolly", "antennas_dolly"},
                                          {"antennas_molly", "antennas_molly"},
                                          {"antennas_lightning", "antennas_lightning"},
                                          {"antennas_tangled", "antennas_tangled"},
                                          {"antennas_root", "antennas_root"},
                                          {"antennas_asparagus", "antennas_asparagus"},
                                          {"antennas_curly", "antennas_curly"},
                                          {"antennas_pippi", "antennas_pippi"},
                                          {"antennas_wildwest", "antennas_wildwest"},
                                          {"antennas_peacock", "antennas_peacock"},
                                          {"antennas_pluto", "antennas_pluto"},
                                          {"antennas_loveisintheair", "antennas_loveisintheair"}}};
constexpr std::array<Entry, 3> kEar{
    {{"ears_mouse", "ears_mouse"}, {"ears_cat", "ears_cat"}, {"ears_rabbit", "ears_rabbit"}}};
// The clothes page borrows "tales_dragon" from here, the last entry, so a parent's picture need
// not be that of its first child.
constexpr std::array<Entry, 4> kTale{{{"tales_mouse", "tales_mouse"},
                                      {"tales_rabbit", "tales_rabbit"},
                                      {"tales_bird", "tales_bird"},
                                      {"tales_dragon", "tales_dragon"}}};
constexpr std::array<Entry, 6> kBelly{{{"bellies_mouse", "bellies_mouse"},
                                       {"bellies_dragon", "bellies_dragon"},
                                       {"bellies_crocodile", "bellies_crocodile"},
                                       {"bellies_lovely", "bellies_lovely"},
                                       {"bellies_neat", "bellies_neat"},
                                       {"bellies_plumber", "bellies_plumber"}}};
// The clothes page shows this group with "glasses", a picture that belongs to none of these
// entries.
constexpr std::array<Entry, 11> kGlass{{{"glasses_nerd", "glasses_nerd"},
                                        {"glasses_aviator", "glasses_aviator"},
                                        {"glasses_sixties", "glasses_sixties"},
                                        {"glasses_seventies", "glasses_seventies"},
                                        {"glasses_love", "glasses_love"},
                                        {"glasses_stars", "glasses_stars"},
                                        {"glasses_grill", "glasses_grill"},
                                        {"glasses_goggles", "glasses_goggles"},
                                        {"glasses_3d", "glasses_3d"},
                                        {"glasses_scouter", "glasses_scouter"},
                                        {"glasses_gglass", "glasses_gglass"}}};
constexpr std::array<Entry, 19> kSticker{{{"stickers_stars", "stickers_stars"},
                                          {"stickers_spots", "stickers_spots"},
                                          {"stickers_dots", "stickers_dots"},
                                          {"stickers_flower", "stickers_flower"},
                                          {"stickers_x", "stickers_x"},
                                          {"stickers_patch", "stickers_patch"},
                                          {"stickers_paws", "stickers_paws"},
                                          {"stickers_blink", "stickers_blink"},
                                          {"stickers_butterfly", "stickers_butterfly"},
                                          {"stickers_hearts", "stickers_hearts"},
                                          {"stickers_poo", "stickers_poo"},
                                          {"stickers_anchor", "stickers_anchor"},
                                          {"stickers_fishbone", "stickers_fishbone"},
                                          {"stickers_skull", "stickers_skull"},
                                          {"stickers_s", "stickers_s"},
                                          {"stickers_g", "stickers_g"},
                                          {"stickers_fandroid", "stickers_fandroid"},
                                          {"stickers_fanboy", "stickers_fanboy"},
                                          {"stickers_friendship", "stickers_friendship"}}};

// The spans only point at the tables above, which live as long as the program. A new page needs
// its table, a row here and a higher count; raising the 14 without adding a row would leave an
// empty key that an empty id matches.
const std::array<std::pair<std::string_view, std::span<const Entry>>, 14> kTree{{
    {"food", kFood},
    {"houseStuff", kHouseStuff},
    {"clothes", kClothes},
    {"phones", kPhones},
    {"sponges", kSponges},
    {"cameras", kCameras},
    {"wallpapers", kWallpapers},
    {"wing", kWing},
    {"antenna", kAntenna},
    {"ear", kEar},
    {"tale", kTale},
    {"belly", kBelly},
    {"glass", kGlass},
    {"sticker", kSticker},
}};

} // namespace

// Compares the id with each key in turn, exactly and with regard to case: "food" gives its five
// entries, while the leaf "fruits" gives nullopt, as does an unknown id. Callers must tell this
// apart before using the span. If a key were entered twice, the first would win.
std::optional<std::span<const MarketEntry>> MarketHierarchy::getCategoryContent(std::string_view id) {
    for (const auto& [key, entries] : kTree)
        if (key == id)
            return entries;
    return std::nullopt;
}

// Gives the ids that have a page, in the order of kTree from "food" to "sticker"; leaves such as
// "plush" are not among them. The views point at string literals, so they outlast the returned
// vector.
std::vector<std::string_view> MarketHierarchy::keys() {
    std::vector<std::string_view> all;
    all.reserve(kTree.size());
    for (const auto& [key, entries] : kTree)
        all.push_back(key);
    return all;
}

// Expects the bare picture name, without folder or extension: "ears_cat" becomes
// "assets/graphics/shop/category/ears_cat.png". Whether such a file exists is not checked here.
std::string MarketHierarchy::iconFile(std::string_view imgFile) {
    return "assets/graphics/shop/category/" + std::string(imgFile) + ".png";
}

} // namespace game

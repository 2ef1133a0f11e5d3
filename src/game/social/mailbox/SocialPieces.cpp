/*
 * Makes the pets, texts, panels, pictures and buttons that several windows share. The helpers that
 * add something take a parent, fetch what they need from the class manager, place or tint the new
 * piece and return a reference, so that the caller can go on adjusting it. Places are worked out
 * from the window's centre with y growing downwards, so the top rim is negative and the bottom rim
 * positive. The remaining functions are plain calculations on levels, strings and sizes.
 */
#include "game/social/mailbox/SocialPieces.h"

#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"

namespace game::social {
namespace {

/// The blue inside a frame reaches this far into its top cap, and the title sits this far below that.
constexpr float kTopInside = 49;
// Less the drop, the title stands 49 - 21 = 28 above the inside, as far as the buttons stand below
// it.
constexpr float kTitleDrop = 21;
constexpr float kBottomRim = 28;

} // namespace

// The bounds are exclusive: a pet at level 5 is already a toddler, one at level 10 a kid. An egg
// is never the answer.
Stage stageOfLevel(int level) {
    if (level < GlobalData::maxExpLevelBaby)
        return Stage::Baby;
    if (level < GlobalData::maxExpLevelToddler)
        return Stage::Toddler;
    return Stage::Kid;
}

engine::Group& addAvatar(ClassManager& classes, engine::Group& parent, Stage stage, const EquipRow& equip,
                         float x, float y, bool mirrored, AvatarMood mood) {
    auto avatar = classes.get<PlayerController>().createAvatar(stage, equip, mood);
    // Taken before the move below, which leaves `avatar` empty; the parent owns the pet from then
    // on.
    engine::Group& placed = *avatar;
    parent.adopt(std::move(avatar), std::nullopt);
    placed.setPosition(x, y);
    // The sign is flipped rather than set to -1, which keeps whatever scale the pet was made with.
    if (mirrored)
        placed.xScale = -placed.xScale;
    return placed;
}

engine::Group& addOwnAvatar(ClassManager& classes, engine::Group& parent, float x, float y, AvatarMood mood) {
    const Stage own = classes.get<PlayerController>().getAge();
    // The social screens are reached only once the pet has hatched.
    const Stage stage = own == Stage::Egg ? Stage::Baby : own;
    return addAvatar(classes, parent, stage, classes.get<GlobalData>().productsEquiped, x, y, false, mood);
}

std::string cutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    // The text is longer than `maxBytes` here, so `text[end]` exists. With "abcé", five bytes, and
    // a limit of 4, byte 4 is the second half of "é"; the cut steps back to 3 and leaves "abc".
    std::size_t end = maxBytes;
    // Step back over continuation bytes, so that the cut falls before the character they belong to.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

BitmapText& addText(ClassManager& classes, engine::Group& parent, const BitmapTextOptions& options,
                    engine::Color color) {
    BitmapTextOptions regular = options;
    // A font the caller names is kept.
    if (regular.font.empty())
        regular.font = "ZibuRegular";
    auto& text = classes.get<GUIKit>().newBitmapText(parent, regular);
    text.setFillColor(color.r, color.g, color.b);
    return text;
}

EmbossedSquare& addPanel(ClassManager& classes, engine::Group& parent, float height, float centreY) {
    auto& panel = classes.get<GUIBuilder>().createEmbossedSquareWithSize(parent, height);
    // A panel is placed by its top edge: 100 high and centred on 20, it starts at -30.
    panel.y = centreY - height / 2;
    return panel;
}

TwoLayerLabel& addTitle(ClassManager& classes, GenericWindow& window, std::string_view key, float fontSize,
                        engine::Color color) {
    auto& title = classes.get<GUIBuilder>().newBoldTitleWithTextFontSizeAndColor(
        window, classes.get<UserText>().translate(key), fontSize, color);
    title.y = titleY(window.innerHeight());
    return title;
}

engine::Image& addPicture(ClassManager& classes, engine::Group& parent, const std::string& file, float width,
                          float height, float x, float y) {
    auto& picture = parent.add<engine::Image>(classes.get<GUIKit>().sheets().picture(file), width, height);
    picture.setPosition(x, y);
    return picture;
}

SmallButton& addButton(ClassManager& classes, engine::Group& parent, ButtonColor color, std::string_view key,
                       float x, float y) {
    auto& button =
        classes.get<GUIKit>().buttons().newSmallButton(parent, color, classes.get<UserText>().translate(key));
    button.setPosition(x, y);
    return button;
}

LoadingLabel& addLoading(ClassManager& classes, engine::Group& parent, float y) {
    auto& loading = classes.get<GUIBuilder>().newLoadingLabel(parent);
    loading.y = y;
    return loading;
}

// Allows for a drawn box that doesn't start at the text's own origin. A box from -4, 20 high, has
// its middle at 6, so for `y` = 50 the text goes to 44.
void centreOn(BitmapText& text, float y) {
    const engine::Box drawn = text.bounds();
    text.y = y - (drawn.y + drawn.height / 2);
}

// For a size of 256: -128 - 49 + 21 = -156, the mirror image of `buttonsY`, which gives 156.
float titleY(float size) {
    return -size / 2 - kTopInside + kTitleDrop;
}

float buttonsY(float size) {
    return size / 2 + kBottomRim;
}

} // namespace game::social

/*
 * Measures how well words stand out from what lies behind them, using the contrast ratio of the
 * web accessibility guidelines. Words are found in the node tree, their boxes are turned into
 * pixels, and the colours around them are read from captured frames with some nodes hidden for a
 * moment. A word may have a bold copy beside it that serves as its edge, and lookOf() decides
 * whether the edge or the backdrop is what the word is compared with. Visibility is put back after
 * each capture, so measuring leaves the scene as it was.
 */
#include "journeys/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace journeys {
namespace {

// Undoes the sRGB curve, since luminance adds up in linear light: a channel of 0.5 gives about
// 0.21. Very dark channels lie on the straight part of the curve.
double linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

void walkShown(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    // A hidden or fully transparent node ends its whole branch, because its children do not show
    // either.
    if (!node.isVisible || node.alpha <= 0)
        return;
    visit(node);
    if (auto* group = dynamic_cast<engine::Group*>(&node))
        for (int i = 0; i < group->numChildren(); ++i)
            walkShown(group->child(i), visit);
}

/// The bold copy of the same text lying beside a face, if it has one.
game::BitmapText* edgeOf(const game::BitmapText& face) {
    engine::Group* parent = face.parent();
    for (int i = 0; parent && i < parent->numChildren(); ++i)
        if (auto* other = dynamic_cast<game::BitmapText*>(&parent->child(i)))
            if (other != &face && other->text() == face.text() && other->shownText().empty())
                return other;
    return nullptr;
}

} // namespace

// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(engine::Color colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(engine::Color a, engine::Color b) {
    // The 0.05 keeps the division away from zero. White on black gives 1.05 / 0.05 = 21, equal
    // colours give 1, and the order of the two does not matter.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The pointers belong to the tree and last as long as its nodes do.
std::vector<game::BitmapText*> wordsIn(engine::Node& root, std::string_view text) {
    std::vector<game::BitmapText*> found;
    walkShown(root, [&](engine::Node& node) {
        if (auto* word = dynamic_cast<game::BitmapText*>(&node); word && word->shownText() == text)
            found.push_back(word);
    });
    return found;
}

PixelBox pixelBoxOf(Journey& journey, const engine::Node& node) {
    const auto* group = dynamic_cast<const engine::Group*>(&node);
    // A group is measured by what it contains, any other node by its own box.
    const engine::Box box = group ? group->bounds() : node.localBox();
    const auto stage = journey.game().runtime().stageSize();
    // One factor, taken from the widths, serves both directions.
    const float toPixels = journey.pixels().width / stage.width;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // All four corners are mapped, because under a rotation any of them can become the leftmost or
    // the topmost.
    for (const engine::Point corner :
         {engine::Point{box.x, box.y}, engine::Point{box.right(), box.y},
          engine::Point{box.x, box.y + box.height}, engine::Point{box.right(), box.y + box.height}}) {
        const engine::Point at = node.toStage(corner);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        top = std::min(top, at.y);
        bottom = std::max(bottom, at.y);
    }
    // Rounded outwards so that partly covered pixels count: 10.2 to 19.1 becomes 10 to 20, with
    // right and bottom exclusive.
    return {int(std::floor(left * toPixels)), int(std::floor(top * toPixels)),
            int(std::ceil(right * toPixels)), int(std::ceil(bottom * toPixels))};
}

engine::Color backdropOf(Journey& journey, engine::Node& node, const std::vector<engine::Node*>& alsoHidden) {
    const PixelBox box = pixelBoxOf(journey, node);
    std::vector<engine::Node*> hidden{&node};
    hidden.insert(hidden.end(), alsoHidden.begin(), alsoHidden.end());
    std::vector<bool> were;
    for (engine::Node* each : hidden) {
        // The old state is remembered for each node, so one that was already hidden stays hidden
        // afterwards.
        were.push_back(each->isVisible);
        each->isVisible = false;
    }
    const engine::RgbaImage image = journey.capture();
    // Restored before anything below can throw.
    for (std::size_t i = 0; i < hidden.size(); ++i)
        hidden[i]->isVisible = were[i];
    std::array<std::vector<float>, 3> channels;
    // The box is cut to the picture; a node wholly outside leaves no pixels and ends in the
    // exception.
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, image.width); ++x) {
            const engine::Color seen = image.at(x, y);
            channels[0].push_back(seen.r);
            channels[1].push_back(seen.g);
            channels[2].push_back(seen.b);
        }
    if (channels[0].empty())
        throw std::runtime_error("the node lies off the screen");
    // The median of each channel ignores a few odd pixels that would pull a mean. The channels are
    // taken separately, so the result need not be the colour of any one pixel.
    for (auto& values : channels)
        std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    const std::size_t middle = channels[0].size() / 2;
    return engine::Color::rgb(channels[0][middle], channels[1][middle], channels[2][middle]);
}

engine::Color outlineOf(Journey& journey, engine::Node& node) {
    const PixelBox box = pixelBoxOf(journey, node);
    const engine::RgbaImage shown = journey.capture();
    // Two frames that differ just in this node show which pixels it draws.
    const bool was = node.isVisible;
    node.isVisible = false;
    const engine::RgbaImage without = journey.capture();
    node.isVisible = was;
    // Only the pixels that the node itself changes count: its box also holds what lies around it. The
    // darkest twentieth of them is its outline, without the odd darker pixel where edges cross.
    constexpr float kChanged = 0.02f;
    std::vector<engine::Color> drawn;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, shown.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, shown.width); ++x) {
            const engine::Color seen = shown.at(x, y), under = without.at(x, y);
            // A change in one channel is enough, and differences up to 0.02 count as unchanged.
            if (std::abs(seen.r - under.r) > kChanged || std::abs(seen.g - under.g) > kChanged ||
                std::abs(seen.b - under.b) > kChanged)
                drawn.push_back(seen);
        }
    if (drawn.empty())
        throw std::runtime_error("the node draws nothing");
    const auto darker = [](engine::Color a, engine::Color b) { return luminance(a) < luminance(b); };
    // Of 200 changed pixels this is index 10, the eleventh darkest; with fewer than 20 it is the
    // darkest itself.
    const auto outline = drawn.begin() + std::ptrdiff_t(drawn.size() / 20);
    std::nth_element(drawn.begin(), outline, drawn.end(), darker);
    return *outline;
}

WordLook lookOf(Journey& journey, game::BitmapText& face) {
    game::BitmapText* edge = edgeOf(face);
    std::vector<engine::Node*> alsoHidden;
    // The edge is hidden along with the face, or its colour would be measured as part of the
    // backdrop.
    if (edge)
        alsoHidden.push_back(edge);
    const engine::Color backdrop = backdropOf(journey, face, alsoHidden);
    constexpr double kLightBackdrop = 0.5;
    WordLook look{.text = face.text(), .boldFace = face.font() == "ZibuBold"};
    // On a backdrop of luminance up to 0.5 a word with an edge is judged against that edge. On a
    // lighter one, or without an edge, the backdrop itself has to give the contrast.
    if (edge && luminance(backdrop) <= kLightBackdrop) {
        look.ratio = contrastRatio(face.color(), edge->color());
        look.against = "edge";
    } else {
        look.ratio = contrastRatio(face.color(), backdrop);
        look.against = "backdrop";
    }
    return look;
}

double edgeContrastOf(Journey& journey, game::BitmapText& face) {
    game::BitmapText* edge = edgeOf(face);
    // Here the edge's colour comes from the drawn pixels, not from the node's property as in
    // lookOf(). Without an edge the result is 1, the lowest ratio there is, so a check for more
    // than that fails.
    return edge ? contrastRatio(face.color(), outlineOf(journey, *edge)) : 1;
}

void expectWordsStandOut(Journey& journey, engine::Node& root, std::string_view text) {
    const auto words = wordsIn(root, text);
    // Without this a misspelt or missing word would pass, since the loop would have nothing to
    // check.
    EXPECT_FALSE(words.empty()) << "no word '" << text << "' is shown";
    // Each match is checked, so one faint copy fails even when another stands out well.
    for (game::BitmapText* word : words) {
        const WordLook look = lookOf(journey, *word);
        EXPECT_GE(look.ratio, kWordContrast) << "'" << look.text << "' against its " << look.against;
        EXPECT_FALSE(look.boldFace) << "'" << look.text << "' is drawn in the bold edge's face alone";
    }
}

} // namespace journeys

// How well words and pictures stand out from what they lie on, measured on the screen as it is drawn.
// A word's face is the copy that reads as text; a bold copy with the same text beside it is its edge.
// On a light backdrop the face itself must stand out, since an edge there only doubles the word; on a
// mid or dark one a face may stand out by a darker edge around it instead.
#pragma once

#include "game/gui/BitmapText.h"
#include "journeys/Journey.h"

#include <string>
#include <string_view>
#include <vector>

namespace journeys {

/// The relative luminance of a colour, 0 for black to 1 for white.
double luminance(engine::Color colour);
/// The ratio between the lighter and the darker colour's luminance, each plus 0.05: 1 to 21.
double contrastRatio(engine::Color a, engine::Color b);

/// The faces of the words `text` shown under `root`.
std::vector<game::BitmapText*> wordsIn(engine::Node& root, std::string_view text);
/// What `node` covers on the screen, in its pixels.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
PixelBox pixelBoxOf(Journey& journey, const engine::Node& node);
/// The colour drawn in the node's box while the node (and the nodes `alsoHidden`) is hidden: each
/// channel's middle value.
engine::Color backdropOf(Journey& journey, engine::Node& node,
                         const std::vector<engine::Node*>& alsoHidden = {});
/// The colour of the outline that the node itself draws: the darkest twentieth of its pixels.
engine::Color outlineOf(Journey& journey, engine::Node& node);

struct WordLook {
    std::string text;
    /// The contrast of the face with what surrounds it: its edge, or the backdrop.
    double ratio = 0;
    /// "edge" or "backdrop".
    std::string against;
    /// The word is drawn in the bold face alone, which is only meant as an edge.
    bool boldFace = false;
};
/// How a shown word stands out, by the rule above.
WordLook lookOf(Journey& journey, game::BitmapText& face);

/// The contrast of a face with the edge drawn around it, as the screen shows that edge: how a white word
/// that keeps white on a pale backdrop, as a title does, still reads. 1 when the face has no edge.
double edgeContrastOf(Journey& journey, game::BitmapText& face);

/// Words should reach this contrast, pictures' outlines the lower one.
inline constexpr double kWordContrast = 4.5;
inline constexpr double kOutlineContrast = 3;

/// Every shown word `text` under `root` stands out by the rule above, in the regular face.
void expectWordsStandOut(Journey& journey, engine::Node& root, std::string_view text);

} // namespace journeys

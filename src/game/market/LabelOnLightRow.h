// The two-layer label on the light rows of the lists: a white face over its coloured edge reads there as
// the same word twice, so the face takes the edge's dark ink too and the bold copy lies right under it,
// and the word reads once, in bold.
#pragma once

#include "game/gui/ColorList.h"
#include "game/gui/TwoLayerLabel.h"

namespace game {

inline TwoLayerLabel& readsOnLightRow(TwoLayerLabel& label, engine::Color ink = ColorList::boldBlueText) {
    label.regular().setFillColor(ink.r, ink.g, ink.b);
    label.setEdgeColor(ink);
    label.bold().x = label.regular().x;
    return label;
}

} // namespace game

// The two-layer label on the light rows of the lists: a white face over its coloured edge reads there as
// the same word twice. The face takes the dark ink instead and the bold copy, white, lies right under it as
// a halo, so that the word reads once, dark on the light row.
#pragma once

#include "game/gui/ColorList.h"
#include "game/gui/TwoLayerLabel.h"

namespace game {

inline TwoLayerLabel& readsOnLightRow(TwoLayerLabel& label, engine::Color ink = ColorList::boldBlueText) {
    label.regular().setFillColor(ink.r, ink.g, ink.b);
    label.setEdgeColor(engine::Color::white());
    label.bold().x = label.regular().x;
    return label;
}

} // namespace game

// "Loading..." with a spinner beside it, for windows that wait on the server. Hidden until it waits.
#pragma once

#include "engine/display/Shapes.h"
#include "game/gui/BitmapText.h"
#include "game/gui/Fonts.h"
#include "game/gui/Sheets.h"

namespace game {

class LoadingLabel : public engine::Group {
public:
    LoadingLabel(engine::Runtime& runtime, Fonts& fonts, Sheets& sheets, const std::string& text);

    BitmapText& textLabel;
    engine::Image& image;

    /// Shows the label and spins the picture, a turn every 1.5 s, from wherever it last stopped.
    void startWaiting();
    /// Hides the label; the picture keeps its angle.
    void stopWaiting();
    bool spinning() const { return spin_.active(); }

private:
    engine::TweenHandle spin_;
};

} // namespace game

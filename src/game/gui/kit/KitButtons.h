// The kit's buttons for the run: the one tap lock that all of them share, the sounds they play, and the
// constructors of the empty button and the small labelled buttons.
#pragma once

#include "engine/display/Shapes.h"
#include "game/gui/Fonts.h"
#include "game/gui/Sheets.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/kit/KitButton.h"

#include <string>
#include <string_view>

namespace game {

class SoundManager;

/// Free, or taken by the one button whose press is running.
class TapLock {
public:
    bool taken() const { return taken_; }
    void take() { taken_ = true; }
    void free() { taken_ = false; }

private:
    bool taken_ = false;
};

/// The three small buttons there are.
enum class ButtonColor { Green, Red, Blue };

/// A small button: its picture and a two-layer label whose text and size callers may change.
class SmallButton : public KitButton {
public:
    SmallButton(engine::Runtime& runtime, KitButtons& buttons, Fonts& fonts, Sheets& sheets,
                ButtonColor color, const std::string& text);

    engine::Image& image;
    TwoLayerLabel& label;
    BitmapText& textLabelBold;
    BitmapText& textLabelRegular;
};

class KitButtons {
public:
    /// Without sounds the buttons press silently.
    KitButtons(Fonts& fonts, Sheets& sheets, SoundManager* sounds);
    KitButtons(const KitButtons&) = delete;
    KitButtons& operator=(const KitButtons&) = delete;

    /// A shown and active button in `parent`, with nothing drawn: callers add its pictures and handlers.
    KitButton& newEmptyButton(engine::Group& parent);
    /// A button with the picture and label of that colour.
    SmallButton& newSmallButton(engine::Group& parent, ButtonColor color = ButtonColor::Green,
                                const std::string& text = "undefined");

    TapLock& tapLock() { return tapLock_; }
    /// A sound of the global group.
    void playSound(std::string_view id);

private:
    Fonts& fonts_;
    Sheets& sheets_;
    SoundManager* sounds_;
    TapLock tapLock_;
};

} // namespace game

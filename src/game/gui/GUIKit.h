// The kit every screen draws with: the run's fonts and image sheets, its buttons with their shared tap lock,
// and the constructors of its texts. One kit belongs to each run; its caches and its lock last as long as
// the run.
#pragma once

#include "engine/device/Platform.h"
#include "game/gui/BitmapText.h"
#include "game/gui/Fonts.h"
#include "game/gui/Sheets.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/kit/KitButtons.h"

namespace game {

class GUIKit {
public:
    /// Reads fonts and sheets from the device's resource folder into its textures. Buttons play their
    /// sounds through `sounds`; without it they press silently.
    explicit GUIKit(const engine::Platform& platform, SoundManager* sounds = nullptr);
    GUIKit(const engine::Files& files, engine::Textures& textures, SoundManager* sounds = nullptr);
    GUIKit(const GUIKit&) = delete;
    GUIKit& operator=(const GUIKit&) = delete;

    Fonts& fonts() { return fonts_; }
    Sheets& sheets() { return sheets_; }
    KitButtons& buttons() { return buttons_; }

    /// A text in `parent`: `kit.newBitmapText(window, {.font = "ZibuRegular", .fontSize = 18, .text =
    /// "Hi"})`.
    BitmapText& newBitmapText(engine::Group& parent, const BitmapTextOptions& options);
    /// A title or button label in `parent`, its bold edge in `options.color`.
    TwoLayerLabel& newTwoLayerLabel(engine::Group& parent, const TwoLayerLabelOptions& options);

private:
    Fonts fonts_;
    Sheets sheets_;
    KitButtons buttons_;
};

} // namespace game

/*
 * Builds the kit's buttons and gives them their shared services. A colour picks a row of constants
 * for picture, width, font size and label edge, from which SmallButton assembles itself. Each
 * button keeps a reference to this KitButtons, through which a press reaches the tap lock and the
 * sounds, so it must outlive its buttons.
 */
#include "game/gui/kit/KitButtons.h"

#include "game/gui/ColorList.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

struct SmallButtonLook {
    std::string_view frame;
    float width;
    float fontSize;
    engine::Color edge;
};

constexpr float kSmallButtonHeight = 38;
/// The label sits a little above the middle, where the button's face is.
constexpr float kLabelY = -5;

constexpr SmallButtonLook kGreen{"button_green", 106, 20, ColorList::normalGreenText};
constexpr SmallButtonLook kRed{"button_red", 106, 20, ColorList::redBoldColor};
constexpr SmallButtonLook kBlue{"button_blue", 125, 16, ColorList::normalBlueText};

// Green leaves the switch and takes the final return, which also serves a value outside the enum.
const SmallButtonLook& lookOf(ButtonColor color) {
    switch (color) {
    case ButtonColor::Red: return kRed;
    case ButtonColor::Blue: return kBlue;
    case ButtonColor::Green: break;
    }
    return kGreen;
}

TwoLayerLabel& addLabel(engine::Group& button, Fonts& fonts, const SmallButtonLook& look,
                        const std::string& text) {
    auto& label = button.add<TwoLayerLabel>(
        fonts, TwoLayerLabelOptions{.text = text, .fontSize = look.fontSize, .color = look.edge});
    label.y = kLabelY;
    return label;
}

} // namespace

// The initialisers follow the order in which the members are declared: label has to exist before
// the two references into its bold and regular layers are taken.
SmallButton::SmallButton(engine::Runtime& runtime, KitButtons& buttons, Fonts& fonts, Sheets& sheets,
                         ButtonColor color, const std::string& text)
    : KitButton(runtime, buttons), image(add<engine::Image>(sheets.frame("globalatlas", lookOf(color).frame),
                                                            lookOf(color).width, kSmallButtonHeight)),
      label(addLabel(*this, fonts, lookOf(color), text)), textLabelBold(label.bold()),
      textLabelRegular(label.regular()) {}

KitButtons::KitButtons(Fonts& fonts, Sheets& sheets, SoundManager* sounds)
    : fonts_(fonts), sheets_(sheets), sounds_(sounds) {}

KitButton& KitButtons::newEmptyButton(engine::Group& parent) {
    return parent.add<KitButton>(*this);
}

SmallButton& KitButtons::newSmallButton(engine::Group& parent, ButtonColor color, const std::string& text) {
    return parent.add<SmallButton>(*this, fonts_, sheets_, color, text);
}

// A null sounds_ makes this a no-op, so press() need not check.
void KitButtons::playSound(std::string_view id) {
    if (sounds_)
        sounds_->playSound(id, SoundManager::kGlobal);
}

} // namespace game

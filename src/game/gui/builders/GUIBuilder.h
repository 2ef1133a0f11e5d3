// The pieces that popups and many screens share, drawn from the global sheet in the palette's colours: the
// window frame, embossed panels, two-layer titles, the loading label, a clipped list that the player can
// drag, and a way to close a window without the popup presenter.
#pragma once

#include "engine/Runtime.h"
#include "game/data/UserText.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"

#include <functional>
#include <memory>

namespace game {

/// A panel with raised edges, 256 wide; its origin is the top of the middle band.
class EmbossedSquare : public engine::Group {
public:
    EmbossedSquare(engine::Runtime& runtime, Sheets& sheets, float height);

    engine::Image& top;
    engine::Image& middle;
    engine::Image& bottom;
};

class GUIBuilder {
public:
    GUIBuilder(engine::Runtime& runtime, GUIKit& kit, const UserText& texts);

    /// A window of `size` points inside its caps (0 gives the caps alone), recording the current scene.
    std::unique_ptr<GenericWindow>
    newGenericWindowWithSizeAndColor(float size = 256, WindowColor color = WindowColor::Blue) const;
    EmbossedSquare& createEmbossedSquareWithSize(engine::Group& parent, float height) const;
    /// A white title with an edge in `color`, centred in a 240 box.
    TwoLayerLabel& newBoldTitleWithTextFontSizeAndColor(engine::Group& parent, const std::string& text,
                                                        float fontSize, engine::Color color) const;
    LoadingLabel& newLoadingLabel(engine::Group& parent) const;

    /// Adds a clipping container `height` high at y `height`/2, with an empty group of rows, and the two
    /// shadows in the window's colour; the caller moves the container and places the shadows.
    void insertItemContainerInWindowWithSize(GenericWindow& window, float height) const;
    /// Lets the player drag the rows of the window's container up and down; taps still reach the rows.
    void insertMovementBehaviourInWindow(GenericWindow& window) const;
    /// The drag handler of a window's touch area.
    bool moveContentItems(GenericWindow& window, const engine::Touch& event) const;

    /// Drops and fades the window, tells its scene that no popup shows, removes it, then calls `done`.
    void hideAndDestroyWindowWithOnComplete(GenericWindow& window, std::function<void()> done = {}) const;

private:
    engine::Runtime& runtime_;
    GUIKit& kit_;
    const UserText& texts_;
};

} // namespace game

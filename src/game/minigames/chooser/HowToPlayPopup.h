// The instructions of one minigame: a picture and a text in a blue window, which the player scrolls with a
// finger. A flick coasts on and slows down; pulled beyond either end the content gives a little and springs
// back when let go.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"

#include <memory>

namespace game {

/// The drag area behind the instructions, which holds the scroll's state and its coasting.
class InstructionsScroller : public engine::Rectangle {
public:
    InstructionsScroller(engine::Runtime& runtime, engine::Group& content);

    bool onTouch(const engine::Touch& touch);
    /// Stops the coasting and a running return, as the window closes.
    void stop();

    bool coasting() const { return coast_.running(); }
    float yspeed() const { return yspeed_; }
    float maxScroll() const { return maxScroll_; }

private:
    void coastStep();
    void returnTo(float restY);

    engine::Handle<engine::Group> content_;
    engine::FrameListener coast_;
    engine::TweenHandle itemsTweener_;
    float maxScroll_ = 0;
    float dragDelta_ = 0;
    float yspeed_ = 0;
    float prevPos_ = 0;
    float posY_ = 0;
    engine::RunTime timestart_{};
    bool lessHeightThanContainer_ = false;
};

class HowToPlayPopup {
public:
    /// The window of minigame 1 to 4.
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes, int gameNumber);
};

} // namespace game

// Runs the game in its window: reads the desktop's events, turns the mouse and touch screen into fingers,
// advances the run in fixed steps and draws. Minimising the window, or the machine going to sleep, is an
// absence; closing the window or a stop signal ends the loop. What the game does about each is its own.
#pragma once

#include "desktop/Pacing.h"
#include "engine/Geometry.h"

#include <SDL_events.h>

#include <functional>
#include <map>

namespace engine {
class Runtime;
}

namespace desktop {

class Window;

struct LoopCallbacks {
    /// The game is leaving the screen; nothing is drawn or stepped until it comes back.
    std::function<void()> onSuspend;
    std::function<void()> onResume;
    /// The player closed the game; the loop returns right after.
    std::function<void()> onExit;
};

class MainLoop {
public:
    MainLoop(engine::Runtime& runtime, Window& window, LoopCallbacks callbacks);

    /// Runs until the window is closed, SIGINT or SIGTERM arrives, or stop() is called.
    void run();
    /// Ends the loop after the current frame.
    void stop() { running_ = false; }

    bool suspended() const { return suspended_; }

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void frame();
    void suspend();
    void resume();

    /// The fingers of the run: the mouse and each finger on a touch screen get the lowest free number.
    int claimFinger();
    void press(int finger, float x, float y);
    void move(int finger, float x, float y);
    void release(int finger, float x, float y);

    engine::Runtime& runtime_;
    Window& window_;
    LoopCallbacks callbacks_;
    StepPacer pacer_;
    SleepDetector sleep_;
    bool running_ = false;
    bool suspended_ = false;
    std::optional<int> mouseFinger_;
    std::map<SDL_FingerID, int> touchFingers_;
    /// Where each finger was last seen on the stage, for a release over the bars.
    std::map<int, engine::Point> lastPoints_;
};

} // namespace desktop

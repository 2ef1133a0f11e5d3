#include "desktop/MainLoop.h"

#include "desktop/Window.h"
#include "engine/Runtime.h"

#include <SDL.h>

#include <thread>

namespace desktop {

namespace {

/// How long a suspended game waits for an event before it looks again.
constexpr int kSuspendedWaitMilliseconds = 100;

} // namespace

MainLoop::MainLoop(engine::Runtime& runtime, Window& window, LoopCallbacks callbacks)
    : runtime_(runtime), window_(window), callbacks_(std::move(callbacks)), pacer_(StepPacer::Clock::now()) {}

void MainLoop::run() {
    running_ = true;
    pacer_.restart(StepPacer::Clock::now());
    sleep_.reset();
    while (running_) {
        SDL_Event event;
        if (suspended_ && SDL_WaitEventTimeout(&event, kSuspendedWaitMilliseconds))
            handle(event);
        while (running_ && SDL_PollEvent(&event))
            handle(event);
        if (running_ && !suspended_)
            frame();
    }
    if (callbacks_.onExit)
        callbacks_.onExit();
}

void MainLoop::frame() {
    if (sleep_.slept(runtime_.platform().clock.unixNow())) {
        // The machine slept: to the game that is the same as being sent away and coming back.
        suspend();
        resume();
    }
    const int steps = pacer_.stepsFor(StepPacer::Clock::now());
    for (int step = 0; step < steps; ++step) {
        // Replies and sound completions are delivered between steps, on this thread.
        runtime_.platform().http.poll();
        runtime_.platform().audio.poll();
        runtime_.step();
    }
    if (steps > 0)
        window_.present(runtime_.drawFrame());
    // Not every display waits for its refresh, so the loop sleeps to keep from spinning.
    std::this_thread::sleep_until(pacer_.nextStepAt());
}

void MainLoop::suspend() {
    if (suspended_)
        return;
    suspended_ = true;
    for (auto& [finger, point] : lastPoints_)
        runtime_.input().cancel(finger);
    lastPoints_.clear();
    mouseFinger_.reset();
    touchFingers_.clear();
    if (callbacks_.onSuspend)
        callbacks_.onSuspend();
}

void MainLoop::resume() {
    if (!suspended_)
        return;
    suspended_ = false;
    // The time away is not played back as steps; the game catches up from the clock itself.
    pacer_.restart(StepPacer::Clock::now());
    sleep_.reset();
    if (callbacks_.onResume)
        callbacks_.onResume();
}

void MainLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: // the window's close button, and SIGINT and SIGTERM through SDL's own handlers
    case SDL_APP_TERMINATING: running_ = false; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: suspend(); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: resume(); break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: handleMouse(event); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFinger(event.tfinger); break;
    default: break;
    }
}

void MainLoop::handleWindow(const SDL_WindowEvent& event) {
    if (event.windowID != window_.windowId())
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: suspend(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: resume(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: window_.resized(); break;
    case SDL_WINDOWEVENT_CLOSE: running_ = false; break;
    default: break;
    }
}

void MainLoop::handleMouse(const SDL_Event& event) {
    // A touch screen also sends its touches as a mouse; they come as fingers below instead.
    if (suspended_ || event.button.which == SDL_TOUCH_MOUSEID || event.button.windowID != window_.windowId())
        return;
    if (event.type == SDL_MOUSEMOTION) {
        if (mouseFinger_ && (event.motion.state & SDL_BUTTON_LMASK))
            move(*mouseFinger_, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT)
        return;
    const auto x = static_cast<float>(event.button.x);
    const auto y = static_cast<float>(event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseFinger_) {
        mouseFinger_ = claimFinger();
        press(*mouseFinger_, x, y);
        if (!lastPoints_.contains(*mouseFinger_))
            mouseFinger_.reset(); // pressed on a bar, beside the stage
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseFinger_) {
        release(*mouseFinger_, x, y);
        mouseFinger_.reset();
    }
}

void MainLoop::handleFinger(const SDL_TouchFingerEvent& event) {
    if (suspended_)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &width, &height);
    const float x = event.x * static_cast<float>(width);
    const float y = event.y * static_cast<float>(height);
    const auto known = touchFingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN && known == touchFingers_.end()) {
        const int finger = claimFinger();
        press(finger, x, y);
        if (lastPoints_.contains(finger))
            touchFingers_.emplace(event.fingerId, finger);
    } else if (event.type == SDL_FINGERMOTION && known != touchFingers_.end()) {
        move(known->second, x, y);
    } else if (event.type == SDL_FINGERUP && known != touchFingers_.end()) {
        release(known->second, x, y);
        touchFingers_.erase(known);
    }
}

int MainLoop::claimFinger() {
    int finger = 0;
    while (lastPoints_.contains(finger))
        ++finger;
    return finger;
}

void MainLoop::press(int finger, float x, float y) {
    const std::optional<engine::Point> at = window_.toStage({x, y});
    if (!at)
        return;
    lastPoints_[finger] = *at;
    runtime_.input().press(*at, runtime_.time(), finger);
}

void MainLoop::move(int finger, float x, float y) {
    // Over a bar the finger stays where it left the stage.
    if (const std::optional<engine::Point> at = window_.toStage({x, y})) {
        lastPoints_[finger] = *at;
        runtime_.input().move(*at, runtime_.time(), finger);
    }
}

void MainLoop::release(int finger, float x, float y) {
    const auto last = lastPoints_.find(finger);
    if (last == lastPoints_.end())
        return;
    const engine::Point at = window_.toStage({x, y}).value_or(last->second);
    lastPoints_.erase(last);
    runtime_.input().release(at, runtime_.time(), finger);
}

} // namespace desktop

// The device's alerts and activity indicator, drawn in the game's window on a layer of their own above
// the curtain, so that they look the same on every desktop and work headless too.
#pragma once

#include "engine/device/SystemDialogs.h"
#include "engine/display/Group.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"

#include <deque>

namespace game {

class WindowDialogs : public engine::SystemDialogs {
public:
    WindowDialogs(engine::Runtime& runtime, GUIKit& kit, const CustomFramework& screen);

    void showAlert(engine::AlertRequest alert) override;
    void setActivityIndicator(bool on) override;
    bool activityIndicatorOn() const override { return bool(spinner_); }
    int alertsShown() const override { return int(alerts_.size()); }

private:
    void drawFrontAlert();
    void choose(int button);
    engine::Group& blockerIn(engine::Group& layer);

    engine::Runtime& runtime_;
    GUIKit& kit_;
    const CustomFramework& screen_;
    engine::Handle<engine::Group> layer_;
    engine::Handle<engine::Group> alertView_;
    engine::Handle<engine::Group> spinner_;
    std::deque<engine::AlertRequest> alerts_;
};

} // namespace game

// The device's own dialogs: an alert with a title, a message and a few buttons, and the spinning activity
// indicator that blocks input while something finishes. They stand above everything the game draws.
#pragma once

#include "engine/device/Device.h"

namespace engine {

class SystemDialogs {
public:
    virtual ~SystemDialogs() = default;
    /// Shows the alert over anything already shown; `onChoice` hears the index of the button tapped.
    virtual void showAlert(AlertRequest alert) = 0;
    /// While on, no touch or tap reaches the game.
    virtual void setActivityIndicator(bool on) = 0;
    virtual bool activityIndicatorOn() const = 0;
    virtual int alertsShown() const = 0;
};

} // namespace engine

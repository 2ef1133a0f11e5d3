// How the pet leaves this device: the window that explains the move to another device and disconnects,
// the progress of that logout (a full backup, then the server lets the device go), and the window that
// says another device has taken the pet. Both ways end in the auxiliary scene's farewell.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class LogoutForTransferPopup : public GenericWindow {
public:
    static constexpr float kSize = 160;

    explicit LogoutForTransferPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    SmallButton& disconnectButton;
    SmallButton& cancelButton;
};

class LogginOutPopup : public GenericWindow {
public:
    static constexpr float kSize = 72;

    explicit LogginOutPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    LoadingLabel& loading;

private:
    void closeEverything();
};

class DeviceConflictPopup : public GenericWindow {
public:
    static constexpr float kSize = 160;

    explicit DeviceConflictPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    SmallButton& button;
};

/// Closes the curtain, then closes every popup with `window` and enters the auxiliary scene to wipe the
/// game; `forced` when another device took the pet.
void leaveForFarewell(ClassManager& classes, PopupWindow& window, bool forced);

} // namespace game

// A desktop message box, for what the player must see even when the game's own window never opened.
#pragma once

#include <string>

namespace desktop {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void showError(const std::string& title, const std::string& message) = 0;
};

/// The desktop's own box; with no display to show it on, it shows nothing and says nothing.
class SdlMessageBox : public MessageBox {
public:
    void showError(const std::string& title, const std::string& message) override;
};

} // namespace desktop

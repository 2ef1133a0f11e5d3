#include "desktop/MessageBox.h"

#include <SDL.h>

namespace desktop {

void SdlMessageBox::showError(const std::string& title, const std::string& message) {
    // It fails when there is no display; standard error has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace desktop

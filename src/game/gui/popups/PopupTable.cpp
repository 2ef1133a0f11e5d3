/*
 * Turns a request's row and params into a window, or into an error that names the row. Everything
 * here works from the row: its name finds the constructor, and its close button setting may also
 * depend on the params sent.
 */
#include "game/gui/popups/PopupTable.h"

namespace game {

bool PopupRow::usesCloseButton(const std::any& params) const {
    switch (closeButton) {
    case CloseButton::No: return false;
    case CloseButton::Yes: return true;
    // Params that are empty or of another type cast to null and count as not forced, so the button
    // is shown.
    case CloseButton::UnlessForced: {
        const auto* options = std::any_cast<VipOptions>(&params);
        return !(options && options->isForced);
    }
    }
    return false;
}

const PopupRow* popups::rowNamed(std::string_view name) {
    for (const PopupRow* row : kRows)
        if (row->name == name)
            return row;
    return nullptr;
}

bool PopupTable::hasConstructor(std::string_view name) const {
    return constructors_.contains(name);
}

std::unique_ptr<PopupWindow> PopupTable::build(const PopupRow& row, const std::any& params) const {
    const auto found = constructors_.find(row.name);
    if (found == constructors_.end())
        throw PopupError("the window of " + std::string(row.name) + " (" + std::string(row.window) +
                         ") is not built yet");
    auto window = found->second(row, params);
    // A constructor that returns null is an error too, so a caller gets a window or an exception.
    if (!window)
        throw PopupError(std::string(row.window) + " built no window for " + std::string(row.name));
    return window;
}

void PopupTable::wrongParams(const PopupRow& row) {
    throw PopupParamsError("the request " + std::string(row.name) + " came without the params of " +
                           std::string(row.window));
}

} // namespace game

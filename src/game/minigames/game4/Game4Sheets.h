// Where the column puzzle's pictures come from: its own sheet, but for the few that every minigame shares
// (the coin, its shine, the power-up's frame and the combo badge), which come from the common sheet.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace game::game4 {

inline constexpr std::string_view kOwnSheet = "minigame4atlas";
inline constexpr std::string_view kSharedSheet = "minigamecommonatlas";

inline std::string_view sheetOf(std::string_view frame) {
    constexpr std::array<std::string_view, 6> shared{"coin",       "shine",           "combo",
                                                     "powerup_bg", "powerup_diamond", "powerup_rot"};
    return std::ranges::find(shared, frame) != shared.end() ? kSharedSheet : kOwnSheet;
}

} // namespace game::game4

// The moves a player makes through the first-run story, as drive-script lines, for the tests that play it.
#pragma once

#include <sstream>
#include <string>

namespace journeys {

/// Taps through `pages` pages of a letter: one tap shows a page whole, the next turns it.
inline std::string readPages(int pages) {
    std::ostringstream script;
    for (int page = 0; page < pages; ++page)
        script << "wait 3000\ntap 160 240\nwait 1200\n";
    return script.str();
}

// Where the story's buttons and the keyboard's keys are on the 320 by 480 screen.
inline constexpr const char* kLetterButton = "tap 160 310\n";
inline constexpr const char* kTypeMochi = "tap 24 398\ntap 256 398\ntap 24 398\ntap 272 292\ntap 128 398\n"
                                          "tap 192 345\ntap 240 292\nwait 300\n";
inline constexpr const char* kKeyboardOk = "tap 280 450\n";
inline constexpr const char* kConfirmYes = "tap 225 355\n";

} // namespace journeys

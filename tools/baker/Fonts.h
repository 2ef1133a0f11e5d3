// The bitmap fonts, in the BMFont text format: white glyphs from Quicksand, and our own need symbols.
#pragma once

#include "baker/Oven.h"

namespace baker {

/// Whether the fonts can draw that character. They all hold the same ones.
bool fontsHave(char32_t character);

std::vector<Job> fontJobs(const Folders& folders);

} // namespace baker

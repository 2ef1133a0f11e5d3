// The game's pictures: one PNG for each source under art/graphics/, and for each folder under art/sheets/
// a packed sheet with its descriptor.
#pragma once

#include "baker/Oven.h"

namespace baker {

std::vector<Job> pictureJobs(const Folders& folders);

/// Frames are numbered by name, after those that an order.txt in the sheet's folder lists.
std::vector<Job> sheetJobs(const Folders& folders);

} // namespace baker

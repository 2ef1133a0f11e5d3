// data.db, the read-only database that comes with the game: the catalog, the texts and the missions.
#pragma once

#include "baker/Oven.h"

namespace baker {

std::vector<Job> databaseJobs(const Folders& folders);

} // namespace baker

#include "desktop/DesktopServices.h"

#include <malloc.h>

namespace desktop {
namespace {

/// A picture is decoded into one big block, freed once it is on the graphics card. Left to itself, the
/// allocator takes the first such free as a sign to keep later big blocks in its heaps, where a freed one
/// stays the game's for good; with the threshold fixed, every block this big goes back as it is freed.
constexpr int kBlocksGivenBack = 1 << 20;

} // namespace

DesktopServices::DesktopServices(const DesktopSettings& settings)
    : folders(desktopFolders(settings.dataDir)), lock(folders.documents), files(folders),
      device(desktopFacts(settings, files)), http(settings.offline) {
    mallopt(M_MMAP_THRESHOLD, kBlocksGivenBack);
}

} // namespace desktop

#include "desktop/DesktopServices.h"

#include <malloc.h>

namespace desktop {

namespace {

/// Blocks of this size and more are the system's, given back as soon as they are freed.
constexpr int kReturnedBlockBytes = 1 << 20;

} // namespace

DesktopServices::DesktopServices(const DesktopSettings& settings)
    : folders(desktopFolders(settings.dataDir)), lock(folders.documents), files(folders),
      device(desktopFacts(settings, files)), http(settings.offline) {
    // Pictures are decoded into blocks of megabytes, several at once on threads of their own. Left to
    // itself the allocator starts keeping such blocks once the first big one is freed, and every thread's
    // share of them then stays with the process for good.
    mallopt(M_MMAP_THRESHOLD, kReturnedBlockBytes);
}

} // namespace desktop

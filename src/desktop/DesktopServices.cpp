#include "desktop/DesktopServices.h"

namespace desktop {

DesktopServices::DesktopServices(const DesktopSettings& settings)
    : folders(desktopFolders(settings.dataDir)), lock(folders.documents), files(folders),
      device(desktopFacts(settings, files)), http(settings.offline) {}

} // namespace desktop

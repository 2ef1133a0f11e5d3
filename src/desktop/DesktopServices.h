// Everything a desktop lends a run beside its window, made in the order that keeps a refused start
// harmless: the data folder is checked and locked before anything is written in it.
#pragma once

#include "desktop/CurlHttp.h"
#include "desktop/DataFolderLock.h"
#include "desktop/DesktopDevice.h"
#include "desktop/DesktopFiles.h"
#include "desktop/SdlAudio.h"
#include "desktop/Settings.h"
#include "desktop/SystemClock.h"

namespace desktop {

struct DesktopServices {
    /// Throws std::runtime_error with one line when the assets are missing, the data folder cannot be
    /// written or another game holds it.
    explicit DesktopServices(const DesktopSettings& settings);

    Folders folders;
    DataFolderLock lock;
    DesktopFiles files;
    DesktopDevice device;
    SdlAudio audio;
    CurlHttp http;
    SystemClock clock;
};

} // namespace desktop

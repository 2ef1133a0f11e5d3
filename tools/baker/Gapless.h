// An MP3 encoder puts a little silence before the music and pads its last frame, which a loop would play as
// a hiccup at every turn. A header frame that states both lets players cut them away.
#pragma once

#include "baker/Files.h"

namespace baker {

/// Puts that header frame before the audio of a constant-bit-rate MP3 that holds `samples` samples of sound.
/// Throws FileError when the file is not such an MP3.
void markGapless(const fs::path& mp3, std::size_t samples);

} // namespace baker

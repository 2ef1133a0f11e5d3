// Everything a run receives from the machine it runs on. The desktop program fills it with the real
// window, sound and network; tests and headless runs hand in their own pieces.
#pragma once

#include "engine/device/Audio.h"
#include "engine/device/Clock.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"
#include "engine/device/Http.h"
#include "engine/device/Renderer.h"

namespace engine {

struct Platform {
    Renderer& renderer;
    Audio& audio;
    Http& http;
    Files& files;
    Device& device;
    Clock& clock;
};

} // namespace engine

/*
 * Answers the game's questions about the machine and passes its wishes on to desktop programs.
 * desktopFacts() gathers the facts once, from settings, environment, host name and the stored
 * device id, and a DesktopDevice then holds them. Addresses, mail and notifications go out through
 * launch(), while turns go to the one function registered with onTurn().
 */
#include "desktop/DesktopDevice.h"

#include "desktop/Launcher.h"
#include "desktop/Locale.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <iostream>
#include <random>

namespace desktop {

namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr std::size_t kDeviceIdLength = 32;

// Accepts upper and lower case. The unsigned char matters, as isxdigit is undefined for negative
// values.
bool isDeviceId(std::string_view text) {
    return text.size() == kDeviceIdLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string randomDeviceId() {
    std::random_device entropy;
    constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kDeviceIdLength) {
        // Each draw gives eight digits, lowest four bits first, so four draws fill the 32. Bits of
        // 0x1234abcd add "dcba4321".
        const unsigned bits = entropy();
        for (int shift = 0; shift < 32 && id.size() < kDeviceIdLength; shift += 4)
            id += kHex[(bits >> shift) & 15];
    }
    return id;
}

} // namespace

bool DesktopDevice::openUrl(const std::string& url) {
    if (!hasScheme(url)) {
        std::cerr << "not opening " << url << ": it is not an address\n";
        return false;
    }
    return launch("xdg-open", {url});
}

bool DesktopDevice::composeMail(const std::string& to, const std::string& subject, const std::string& body) {
    return launch("xdg-open", {mailtoUrl(to, subject, body)});
}

void DesktopDevice::notify(const std::string& text) {
    // The "--" ends the options, so a text that begins with a dash is still shown as text.
    if (!launch("notify-send", {"--app-name=Zibuville", "--", "Zibuville", text}))
        std::cerr << "Zibuville: " << text << '\n';
}

void DesktopDevice::setOrientation(engine::Orientation orientation) {
    orientation_ = orientation;
    if (turn_)
        turn_(orientation);
}

// Replaces any earlier function; an empty one ends the telling, while the orientation is still
// remembered.
void DesktopDevice::onTurn(std::function<void(engine::Orientation)> turn) {
    turn_ = std::move(turn);
    if (turn_)
        turn_(orientation_);
}

std::string deviceIdIn(const engine::Files& files) {
    const std::filesystem::path file = files.documents() / kDeviceIdFile;
    if (std::optional<std::string> kept = files.read(file)) {
        std::string id = *kept;
        // The id is written with a newline, which must go before the length is checked. A file
        // that still holds anything but 32 hexadecimal digits is overwritten with a new id.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
            id.pop_back();
        if (isDeviceId(id))
            return id;
    }
    std::string id = randomDeviceId();
    // If this fails the new id still serves this run, but the next call finds none and makes
    // another.
    if (!files.write(file, id + "\n"))
        std::cerr << "could not keep the device id in " << file.string() << '\n';
    return id;
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the buffer is offered, so a name cut short still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0 || !*name)
        return "desktop";
    return name;
}

engine::DeviceFacts desktopFacts(const DesktopSettings& settings, const engine::Files& files) {
    engine::DeviceFacts facts;
    facts.screen = settings.screen;
    facts.language = settings.language ? primaryLanguage(*settings.language) : environmentLanguage();
    facts.deviceId = deviceIdIn(files);
    facts.deviceName = hostName();
    facts.store = settings.store;
    facts.isSimulator = settings.simulator;
    return facts;
}

} // namespace desktop

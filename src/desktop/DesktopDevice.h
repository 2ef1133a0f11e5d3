// The device as a desktop plays it: the facts the game asks about (language, id, name, store), web and
// mail addresses opened in the desktop's programs, notifications on the desktop, and the window's turn.
#pragma once

#include "desktop/Settings.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"

#include <functional>

namespace desktop {

class DesktopDevice : public engine::Device {
public:
    explicit DesktopDevice(engine::DeviceFacts facts) : facts_(std::move(facts)) {}

    const engine::DeviceFacts& facts() const override { return facts_; }
    bool openUrl(const std::string& url) override;
    bool composeMail(const std::string& to, const std::string& subject, const std::string& body) override;
    void setBadge(int number) override { badge_ = number; }
    int badge() const { return badge_; }
    void notify(const std::string& text) override;
    void setOrientation(engine::Orientation orientation) override;
    engine::Orientation orientation() const override { return orientation_; }

    /// Who turns the window; it is told the current orientation at once.
    void onTurn(std::function<void(engine::Orientation)> turn);

private:
    engine::DeviceFacts facts_;
    int badge_ = 0;
    engine::Orientation orientation_ = engine::Orientation::Portrait;
    std::function<void(engine::Orientation)> turn_;
};

/// This machine's facts, with what the settings choose instead. The device id lives in the documents.
engine::DeviceFacts desktopFacts(const DesktopSettings& settings, const engine::Files& files);

/// The id of this device, kept in a small file of the documents folder apart from the progress, so that
/// it outlives a wipe of the progress. Made, as 32 random hexadecimal digits, when there is none.
std::string deviceIdIn(const engine::Files& files);

/// This machine's name on the network.
std::string hostName();

} // namespace desktop

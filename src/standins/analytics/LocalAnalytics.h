// The analytics service, run by ourselves: each event becomes one line of a log file in the data folder,
// and nothing leaves the machine. The log is bounded: once it would grow past its size it is moved aside
// as the one older log, and a new one begins, so the two never hold much more than twice the bound.
#pragma once

#include "game/services/AnalyticsLog.h"

#include <cstdint>
#include <filesystem>

namespace standins {

class LocalAnalytics : public game::AnalyticsLog {
public:
    static constexpr std::uintmax_t kDefaultBound = 256 * 1024;

    explicit LocalAnalytics(std::filesystem::path file, std::uintmax_t bound = kDefaultBound);

    void init(const std::string& key) override;
    void logEvent(std::string_view name, const game::AnalyticsParams& params) override;

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path olderFile() const { return file_.string() + ".1"; }

private:
    std::filesystem::path file_;
    std::uintmax_t bound_;
    bool started_ = false;
};

} // namespace standins

#include "standins/analytics/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace standins {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, std::uintmax_t bound)
    : file_(std::move(file)), bound_(bound) {}

// The key only says that the service may start; it is not written anywhere.
void LocalAnalytics::init(const std::string&) {
    started_ = true;
}

void LocalAnalytics::logEvent(std::string_view name, const game::AnalyticsParams& params) {
    if (!started_)
        return;
    nlohmann::json line{{"event", name}};
    line["time"] =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto& fields = line["params"] = nlohmann::json::object();
    for (const auto& [key, value] : params)
        fields[key] = value;
    // Replacement characters stand for bytes that are not text, so a bad param cannot stop the log.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Opening a FIFO to write to it would wait for a reader: anything but a plain file takes no lines.
    const auto status = std::filesystem::status(file_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return;
    const auto size = std::filesystem::file_size(file_, error);
    if (!error && size + text.size() > bound_)
        std::filesystem::rename(file_, olderFile(), error);
    std::ofstream out(file_, std::ios::app);
    if (text.size() <= bound_)
        out << text;
}

} // namespace standins

/*
 * Writes far more events than the analytics log may hold and then reads what is left in its two
 * files, the current one and the older one. Logging starts only with init, so the order of calls
 * matters: an event before it must leave no file.
 */
#include "standins/analytics/LocalAnalytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace standins {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalAnalyticsTest, TheLogStaysBoundedKeepsTheNewestEventsAndNeverHoldsTheKey) {
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("zibu-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    LocalAnalytics log(folder / "analytics.log", 1000);
    log.logEvent("BeforeStart", {});
    EXPECT_FALSE(fs::exists(log.file())) << "nothing before the service starts";

    log.init("secret-key-123");
    // The name field alone takes 21 bytes, so 200 events need over 4200, more than both files may
    // hold together. The bytes ff fe are not valid UTF-8 and must not stop the logging.
    for (int event = 0; event < 200; ++event)
        log.logEvent("EndMinigame", {{"game", std::to_string(event)}, {"odd", "\xff\xfe"}});
    log.logEvent("Huge", {{"text", std::string(5000, 'x')}});
    log.logEvent("Last", {});

    EXPECT_LE(fs::file_size(log.file()), 1000u);
    EXPECT_LE(fs::file_size(log.olderFile()), 1000u);
    const std::string newest = contents(log.file());
    EXPECT_NE(newest.find(R"("event":"Last")"), std::string::npos);
    EXPECT_EQ(newest.find("Huge"), std::string::npos) << "an event larger than the bound is dropped";
    EXPECT_NE(contents(log.olderFile()).find("EndMinigame"), std::string::npos);
    EXPECT_EQ((newest + contents(log.olderFile())).find("secret-key"), std::string::npos);
    fs::remove_all(folder);
}

} // namespace
} // namespace standins

#include "apps/zibu-load/Capacity.h"

#include "apps/zibu-load/LoadClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace load {

namespace {

using Clock = std::chrono::steady_clock;

// Enough lines that a slow reply never holds back the next one due, from eight addresses of their own.
constexpr int kLines = 96;
constexpr double kFirstRate = 25;
constexpr double kRise = 1.25;
constexpr double kHighestRate = 5000;
constexpr const char* kPath = "/zibu/php_files/dev/get_social_profile.php";

double percentile(std::vector<double>& values, double share) {
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

CapacityStep step(std::vector<std::unique_ptr<LoadClient>>& lines, const std::vector<std::string>& forms,
                  double rate, double seconds) {
    const auto total = static_cast<std::size_t>(rate * seconds);
    const auto start = Clock::now() + std::chrono::milliseconds(50);
    std::atomic<std::size_t> next = 0;
    std::vector<std::vector<double>> times(lines.size());
    std::vector<int> errors(lines.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t line = 0; line < lines.size(); ++line)
        threads.emplace_back([&, line] {
            for (std::size_t index = next++; index < total; index = next++) {
                const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(double(index) / rate));
                std::this_thread::sleep_until(due);
                const Reply reply = lines[line]->post(kPath, forms[index % forms.size()]);
                times[line].push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count());
                errors[line] +=
                    reply.status != 200 || !reply.body.starts_with('[') || !reply.body.ends_with(']');
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::chrono::duration<double> took = Clock::now() - start;
    std::vector<double> all;
    CapacityStep result{.asked = rate, .answered = double(total) / took.count()};
    for (std::size_t line = 0; line < lines.size(); ++line) {
        all.insert(all.end(), times[line].begin(), times[line].end());
        result.errors += errors[line];
    }
    result.medianMs = percentile(all, 0.5);
    result.p99Ms = percentile(all, 0.99);
    return result;
}

} // namespace

Capacity friendsCapacity(int port, const std::vector<std::string>& forms, double targetMs, double seconds,
                         std::ostream& progress) {
    std::vector<std::unique_ptr<LoadClient>> lines;
    for (int line = 0; line < kLines; ++line)
        lines.push_back(std::make_unique<LoadClient>(port, fmt::format("127.6.0.{}", line % 8 + 1)));
    Capacity capacity;
    // A rate that misses is tried once more, so that one stall of a shared machine does not end the climb.
    bool missedOnce = false;
    for (double rate = kFirstRate; rate <= kHighestRate;) {
        const CapacityStep result = step(lines, forms, rate, seconds);
        capacity.steps.push_back(result);
        progress << fmt::format(
                        "friends    {:>6.0f} a second asked, {:>6.1f} answered: median {:.2f} ms, 99th "
                        "{:.2f} ms, {} errors\n",
                        result.asked, result.answered, result.medianMs, result.p99Ms, result.errors)
                 << std::flush;
        if (result.errors > 0 || result.p99Ms >= targetMs) {
            if (missedOnce)
                break;
            missedOnce = true;
            continue;
        }
        missedOnce = false;
        capacity.best = rate;
        rate = std::round(rate * kRise);
    }
    return capacity;
}

} // namespace load

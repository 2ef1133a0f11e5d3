/*
 * Sums up each job's inputs in a fingerprint, compares it with the one the ledger holds, and bakes
 * the jobs that differ on a pool of threads. bakeChanged takes all fingerprints on the calling
 * thread, saves a ledger in which the due jobs stand as unfinished, then bakes and saves again. A
 * job that throws keeps its unfinished mark, so it is due on the next run. The workers share the
 * ledger and the result, and touch them under one mutex.
 */
#include "baker/Oven.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace baker {
namespace {

using Fingerprint = std::size_t;
constexpr Fingerprint kUnfinished = 0;

/// What each output was baked from, kept as a line for each: the fingerprint, then the path from the ledger.
class Ledger {
public:
    explicit Ledger(fs::path file) : file_(std::move(file)) {}

    void load() {
        std::ifstream in(file_);
        Fingerprint fingerprint = kUnfinished;
        // Streams quote a path when writing and unquote it when reading, so one with blanks
        // survives. A ledger file that does not exist yet gives no entries, which makes every job
        // with an output due.
        for (fs::path output; in >> fingerprint >> output;)
            entries_[file_.parent_path() / output] = fingerprint;
    }

    void save() const {
        fs::create_directories(file_.parent_path());
        std::ofstream out(file_);
        for (const auto& [output, fingerprint] : entries_)
            out << fingerprint << ' ' << output.lexically_relative(file_.parent_path()) << '\n';
    }

    void record(const Job& job, Fingerprint fingerprint) {
        for (const auto& output : job.outputs)
            entries_[output] = fingerprint;
    }

    // One missing or outdated output is enough: when the PNG of a sheet is deleted, its JSON is
    // made again too.
    bool isFresh(const Job& job, Fingerprint fingerprint) const {
        return std::ranges::all_of(job.outputs, [&](const fs::path& output) {
            const auto entry = entries_.find(output);
            return entry != entries_.end() && entry->second == fingerprint && fs::exists(output);
        });
    }

    // Call this once `newer` has a record of every job, due or not, because whatever it lacks is
    // deleted from disk.
    void removeOutputsMissingFrom(const Ledger& newer) const {
        for (const auto& [output, fingerprint] : entries_) {
            if (!newer.entries_.contains(output))
                fs::remove(output);
        }
    }

private:
    fs::path file_;
    std::map<fs::path, Fingerprint> entries_;
};

/// Sums up a job's inputs together with the baker itself, reading each file once.
class Fingerprints {
public:
    Fingerprint of(const Job& job) {
        // The running program counts as an input, so a rebuilt baker makes every job due. Only the
        // names of the inputs go in, not their folders, and their order matters.
        std::string summary = std::to_string(ofFile("/proc/self/exe"));
        for (const auto& input : job.inputs)
            summary += fmt::format(" {} {}", input.filename().string(), ofFile(input));
        return std::hash<std::string>{}(summary);
    }

private:
    Fingerprint ofFile(const fs::path& file) {
        // An input shared by many jobs is hashed on its first use and looked up after that. The
        // map has no lock, so this must stay on one thread.
        const auto [entry, isNew] = known_.try_emplace(file);
        if (isNew)
            entry->second = std::hash<std::string>{}(readFile(file));
        return entry->second;
    }

    std::map<fs::path, Fingerprint> known_;
};

void inParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    // Each worker takes the next index until they run out: with 3 jobs and 8 workers, five leave
    // at once. The threads are joined when `workers` is destroyed, while `next` still exists. An
    // exception that escaped `work` would end the program.
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::jthread([&] {
            for (auto i = next++; i < count; i = next++)
                work(i);
        });
    }
}

} // namespace

BakeResult bakeChanged(const std::vector<Job>& jobs, const fs::path& ledgerFile) {
    Ledger before(ledgerFile);
    before.load();

    Ledger ledger(ledgerFile);
    Fingerprints fingerprints;
    std::vector<std::pair<const Job*, Fingerprint>> due;
    for (const auto& job : jobs) {
        const auto fingerprint = fingerprints.of(job);
        const bool fresh = before.isFresh(job, fingerprint);
        ledger.record(job, fresh ? fingerprint : kUnfinished);
        if (!fresh)
            due.emplace_back(&job, fingerprint);
    }
    before.removeOutputsMissingFrom(ledger);
    // Saved before the work too, so that an interrupted run leaves no half-written file marked as good.
    ledger.save();

    BakeResult result;
    std::mutex mutex;
    inParallel(due.size(), [&](std::size_t i) {
        const auto [job, fingerprint] = due[i];
        try {
            for (const auto& output : job->outputs)
                fs::create_directories(output.parent_path());
            // Baking runs outside the lock, or the jobs would wait for one another.
            job->bake();
            const std::scoped_lock lock(mutex);
            ledger.record(*job, fingerprint);
            ++result.baked;
        } catch (const std::exception& error) {
            const std::scoped_lock lock(mutex);
            result.errors.emplace_back(error.what());
        }
    });
    ledger.save();
    // Workers finish in no fixed order; sorting makes the report the same each time.
    std::ranges::sort(result.errors);
    return result;
}

} // namespace baker

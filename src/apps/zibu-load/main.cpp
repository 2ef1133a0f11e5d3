// zibu-load: a thousand players against one zibu-server on this machine, for five minutes, played as the
// game plays them: each game starts (clock, rings, device, messages, the social network's accounts, the
// profiles of every friend, a backup), then polls its messages every ten seconds, greets a friend now and
// then, sends a gift, and backs up every ten minutes. It reports requests a second, the median and 99th
// percentile of the time each took, the errors, and the server's peak memory, against the targets.
//
// With --mix the players play beside hostile clients (see Hostile.h), or once without and once with them;
// with --capacity it then finds the most friends requests a second the server answers in time. A
// benchmark, not a test: it ends in failure when a target is missed. Traffic goes to loopback only.
#include "apps/zibu-load/Capacity.h"
#include "apps/zibu-load/Hostile.h"
#include "apps/zibu-load/Players.h"
#include "standins/server/GameServer.h"
#include "standins/server/LoopbackCertificate.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <queue>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using load::Ask;

constexpr double kLatencyTargetMs = 50;
constexpr double kMemoryTargetMb = 300;
// Four times what the server answered while every request took turns on one connection.
constexpr double kFriendsTarget = 4 * 188;

struct Settings {
    int accounts = 1000;
    double seconds = 300;
    double ramp = 60;
    int threads = 100;
    int port = 0;
    bool keep = false;
    /// "none", "hostile", or "both": once without the hostile clients and once with them.
    std::string mix = "none";
    bool capacity = false;
    double stepSeconds = 5;
    /// The server to measure; the one beside this program when empty.
    std::string server;
};

/// A free port on loopback, for the server to take.
int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

/// A zibu-server on a database of its own in `folder`, its log in a file.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& folder, int port, const std::string& program,
                  std::vector<std::string> extra = {})
        : log_(folder / "zibu-server.log") {
        const std::string portText = std::to_string(port);
        const std::string database = (folder / "load.db").string();
        std::vector<std::string> arguments = {program, "--port", portText, "--db", database};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error(fmt::format("cannot start {}", program));
    }
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    /// The server's resident memory, now and at its highest, in MB.
    std::pair<double, double> memory() const {
        std::ifstream status(fmt::format("/proc/{}/status", pid_));
        double now = 0, peak = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:"))
                now = std::stod(line.substr(6)) / 1024;
            if (line.starts_with("VmHWM:"))
                peak = std::stod(line.substr(6)) / 1024;
        }
        return {now, peak};
    }
    /// How many lines of its log hold the text.
    int logged(std::string_view text) const {
        std::ifstream log(log_);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }
    const std::filesystem::path& logFile() const { return log_; }

private:
    std::filesystem::path log_;
    pid_t pid_ = 0;
};

struct Tally {
    std::vector<double> milliseconds;
    int errors = 0;
    std::map<std::string, int> faults;
};

struct Totals {
    std::array<Tally, load::kAsks> asks;
    double worstLagMs = 0;

    void add(const load::Outcome& outcome) {
        Tally& tally = asks[static_cast<std::size_t>(outcome.ask)];
        tally.milliseconds.push_back(outcome.milliseconds);
        if (!outcome.error.empty()) {
            ++tally.errors;
            ++tally.faults[outcome.error.substr(0, 80)];
        }
    }
    void merge(Totals& other) {
        for (std::size_t index = 0; index < load::kAsks; ++index) {
            auto& mine = asks[index];
            auto& theirs = other.asks[index];
            mine.milliseconds.insert(mine.milliseconds.end(), theirs.milliseconds.begin(),
                                     theirs.milliseconds.end());
            mine.errors += theirs.errors;
            for (const auto& [fault, count] : theirs.faults)
                mine.faults[fault] += count;
        }
        worstLagMs = std::max(worstLagMs, other.worstLagMs);
    }
};

double percentile(std::vector<double>& values, double share) {
    if (values.empty())
        return 0;
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

struct Due {
    Clock::time_point when;
    std::size_t player;
    Ask ask;
    bool operator>(const Due& other) const { return when > other.when; }
};

/// How often each request comes back once a game has started; zero for those sent only at its start.
std::chrono::milliseconds every(Ask ask) {
    switch (ask) {
    case Ask::Messages: return 10s;
    case Ask::Greeting: return 30s;
    case Ask::Gift: return 120s;
    case Ask::Backup:
    case Ask::Profile: return 600s;
    default: return 0s;
    }
}

/// One thread's share of the players, each request sent when it is due, until the end.
Totals play(load::Town& town, const std::vector<std::size_t>& mine, Clock::time_point start,
            Clock::time_point end, double ramp, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(0, ramp);
    std::priority_queue<Due, std::vector<Due>, std::greater<>> queue;
    for (const std::size_t player : mine) {
        // The start-up chain, one step a second, as the game's takes them.
        const auto begins = start + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(offset(random)));
        const Ask chain[] = {Ask::Time,      Ask::Rings,   Ask::Device, Ask::Messages,
                             Ask::Directory, Ask::Friends, Ask::Backup, Ask::Profile};
        for (std::size_t step = 0; step < std::size(chain); ++step)
            queue.push({begins + std::chrono::seconds(step), player, chain[step]});
        queue.push({begins + 20s, player, Ask::Greeting});
        queue.push({begins + 60s, player, Ask::Gift});
    }
    Totals totals;
    while (!queue.empty() && queue.top().when < end) {
        const Due due = queue.top();
        queue.pop();
        std::this_thread::sleep_until(due.when);
        const std::chrono::duration<double, std::milli> lag = Clock::now() - due.when;
        totals.worstLagMs = std::max(totals.worstLagMs, lag.count());
        for (const load::Outcome& outcome : town.play(town.players()[due.player], due.ask, random))
            totals.add(outcome);
        if (every(due.ask) > 0s)
            queue.push({due.when + every(due.ask), due.player, due.ask});
    }
    return totals;
}

/// Runs `work` for each thread's share of the players, and gathers their tallies.
template <class Work>
Totals inThreads(int threads, std::size_t players, Work work) {
    std::vector<Totals> tallies(static_cast<std::size_t>(threads));
    std::vector<std::thread> running;
    for (int thread = 0; thread < threads; ++thread)
        running.emplace_back([&, thread] {
            std::vector<std::size_t> mine;
            for (std::size_t player = static_cast<std::size_t>(thread); player < players;
                 player += static_cast<std::size_t>(threads))
                mine.push_back(player);
            tallies[static_cast<std::size_t>(thread)] = work(mine, thread);
        });
    for (std::thread& thread : running)
        thread.join();
    Totals totals;
    for (Totals& tally : tallies)
        totals.merge(tally);
    return totals;
}

void waitForServer(load::Town& town) {
    std::mt19937 random(1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (town.play(town.players().front(), Ask::Time, random).front().error.empty())
            return;
        std::this_thread::sleep_for(100ms);
    }
    throw std::runtime_error("the server did not answer");
}

/// What the players saw, in one line of the report's end.
struct Figures {
    double rate = 0, median = 0, p99 = 0, peakMb = 0;
    int errors = 0;
    bool met = false;
};

const char* mark(bool met) {
    return met ? "ok" : "MISSED";
}

Figures report(Totals& totals, double seconds, double peakMb, const ServerProcess& server,
               std::ostream& out) {
    std::vector<double> all;
    int errors = 0;
    out << fmt::format("{:<10} {:>8} {:>10} {:>10} {:>10} {:>7}\n", "request", "count", "median ms",
                       "99th ms", "max ms", "errors");
    for (std::size_t index = 0; index < load::kAsks; ++index) {
        Tally& tally = totals.asks[index];
        if (tally.milliseconds.empty())
            continue;
        all.insert(all.end(), tally.milliseconds.begin(), tally.milliseconds.end());
        errors += tally.errors;
        const double worst = *std::ranges::max_element(tally.milliseconds);
        out << fmt::format("{:<10} {:>8} {:>10.2f} {:>10.2f} {:>10.1f} {:>7}\n",
                           nameOf(static_cast<Ask>(index)), tally.milliseconds.size(),
                           percentile(tally.milliseconds, 0.5), percentile(tally.milliseconds, 0.99), worst,
                           tally.errors);
        for (const auto& [fault, count] : tally.faults)
            out << fmt::format("    {} x {}\n", count, fault);
    }
    Figures figures{.rate = double(all.size()) / seconds,
                    .median = percentile(all, 0.5),
                    .p99 = percentile(all, 0.99),
                    .peakMb = peakMb,
                    .errors = errors};
    figures.met = figures.p99 < kLatencyTargetMs && errors == 0 && peakMb < kMemoryTargetMb;
    out << fmt::format(
        "\n{} requests in {:.0f} s: {:.1f} a second (the players ran at most {:.0f} ms late)\n", all.size(),
        seconds, figures.rate, totals.worstLagMs);
    out << fmt::format(
        "latency     median {:.2f} ms, 99th percentile {:.2f} ms (target under {:.0f} ms): {}\n",
        figures.median, figures.p99, kLatencyTargetMs, mark(figures.p99 < kLatencyTargetMs));
    out << fmt::format("errors      {} (target none): {}\n", errors, mark(errors == 0));
    out << fmt::format("server      peak memory {:.1f} MB (target under {:.0f} MB): {}\n", peakMb,
                       kMemoryTargetMb, mark(peakMb < kMemoryTargetMb));
    out << fmt::format("server log  {} refusals, {} connections cut short ({})\n", server.logged(" refused"),
                       server.logged("closed a connection"), server.logFile().string());
    return figures;
}

std::filesystem::path newFolder() {
    auto folder = (std::filesystem::temp_directory_path() / "zibu-load-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a folder for the server's database");
    return folder;
}

std::string serverProgram(const Settings& settings) {
    if (!settings.server.empty())
        return std::filesystem::absolute(settings.server).string();
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "zibu-server").string();
}

/// Every player has played before: an account, a pet with its device, and a profile its friends see.
int setUp(load::Town& town, int threads) {
    Totals setup = inThreads(threads, town.players().size(), [&](const auto& mine, int thread) {
        std::mt19937 random(static_cast<unsigned>(thread));
        Totals tally;
        for (const std::size_t index : mine)
            for (const Ask ask : {Ask::Join, Ask::Create, Ask::Device, Ask::Profile})
                for (const auto& outcome : town.play(town.players()[index], ask, random))
                    tally.add(outcome);
        return tally;
    });
    int errors = 0;
    for (const Tally& tally : setup.asks)
        errors += tally.errors;
    return errors;
}

/// The form of a friends request of `player`, whose friends are all the others.
std::string friendsForm(load::Town& town, const load::Player& player) {
    nlohmann::json friends = nlohmann::json::array();
    for (const load::Player& other : town.players())
        if (&other != &player)
            friends.push_back(other.social);
    return engine::formBody({{"friendsTableEncoded", friends.dump()}, {"zibuUserID", player.pet}});
}

std::string friendsRequest(load::Town& town, const load::Player& player) {
    const std::string form = friendsForm(town, player);
    return fmt::format("POST {}get_social_profile.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                       standins::GameServer::kRequestFolder, form.size(), form);
}

/// One run of the players on a server of its own, beside the hostile clients or not.
Figures playersRun(const Settings& settings, bool hostile) {
    const std::filesystem::path folder = newFolder();
    const int port = settings.port != 0 ? settings.port : freePort();
    Figures figures;
    {
        ServerProcess server(folder, port, serverProgram(settings));
        // The handshakes go to a second server that speaks TLS, with a certificate made for the run.
        std::unique_ptr<ServerProcess> secure;
        int tlsPort = 0;
        if (hostile) {
            std::filesystem::create_directories(folder / "tls");
            standins::writeLoopbackCertificate(folder / "tls" / "certificate.pem",
                                               folder / "tls" / "key.pem");
            tlsPort = freePort();
            secure = std::make_unique<ServerProcess>(
                folder / "tls", tlsPort, serverProgram(settings),
                std::vector<std::string>{"--cert", (folder / "tls/certificate.pem").string(), "--key",
                                         (folder / "tls/key.pem").string()});
        }
        load::Town town(settings.accounts, port);
        waitForServer(town);
        const auto setupStarted = Clock::now();
        const int setupErrors = setUp(town, settings.threads);
        const std::chrono::duration<double> setupTook = Clock::now() - setupStarted;
        std::cout << fmt::format(
                         "zibu-load: {} players on http://127.0.0.1:{}, made in {:.1f} s ({} errors); "
                         "playing for {:.0f} s{}\n",
                         settings.accounts, port, setupTook.count(), setupErrors, settings.seconds,
                         hostile ? " beside the hostile clients" : "")
                  << std::flush;

        std::atomic<bool> playing = true;
        std::thread watcher([&] {
            while (playing) {
                figures.peakMb = std::max(figures.peakMb, server.memory().second);
                std::this_thread::sleep_for(1s);
            }
        });
        const auto start = Clock::now() + 100ms;
        const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(settings.seconds));
        std::unique_ptr<load::HostileMix> mix;
        if (hostile)
            mix = std::make_unique<load::HostileMix>(
                load::HostileSettings{.port = port,
                                      .tlsPort = tlsPort,
                                      .largeRequest = friendsRequest(town, town.players()[0]),
                                      .end = end});
        Totals totals = inThreads(settings.threads, town.players().size(), [&](const auto& mine, int thread) {
            return play(town, mine, start, end, settings.ramp, static_cast<unsigned>(1000 + thread));
        });
        if (mix)
            mix->join();
        playing = false;
        watcher.join();
        const double peakMb = std::max(figures.peakMb, server.memory().second);
        figures = report(totals, settings.seconds, peakMb, server, std::cout);
        if (mix)
            std::cout << "hostile clients\n" << mix->summary();
        if (secure)
            std::cout << fmt::format("TLS server  peak memory {:.1f} MB, {} log lines of cut connections\n",
                                     secure->memory().second, secure->logged("closed a connection"));
    }
    if (!settings.keep)
        std::filesystem::remove_all(folder);
    return figures;
}

/// The friends capacity on a server of its own, its players made as for a run.
bool capacityRun(const Settings& settings) {
    const std::filesystem::path folder = newFolder();
    const int port = settings.port != 0 ? settings.port : freePort();
    load::Capacity capacity;
    {
        ServerProcess server(folder, port, serverProgram(settings));
        load::Town town(settings.accounts, port);
        waitForServer(town);
        const int errors = setUp(town, settings.threads);
        std::cout << fmt::format("\nzibu-load: friends capacity at {} friends ({} errors making them)\n",
                                 settings.accounts - 1, errors)
                  << std::flush;
        std::vector<std::string> forms;
        for (std::size_t index = 0; index < std::min<std::size_t>(town.players().size(), 50); ++index)
            forms.push_back(friendsForm(town, town.players()[index]));
        capacity = load::friendsCapacity(port, forms, kLatencyTargetMs, settings.stepSeconds, std::cout);
        std::cout << fmt::format("server      peak memory {:.1f} MB\n", server.memory().second);
    }
    std::cout << fmt::format(
        "capacity    {:.0f} friends requests a second with a 99th percentile under {:.0f} ms "
        "(target at least {:.0f}): {}\n",
        capacity.best, kLatencyTargetMs, kFriendsTarget, mark(capacity.best >= kFriendsTarget));
    if (!settings.keep)
        std::filesystem::remove_all(folder);
    return capacity.best >= kFriendsTarget;
}

int run(const Settings& settings) {
    bool met = true;
    std::vector<std::pair<std::string, Figures>> runs;
    for (const bool hostile : {false, true}) {
        if ((hostile && settings.mix == "none") || (!hostile && settings.mix == "hostile") ||
            settings.seconds == 0)
            continue;
        if (!runs.empty())
            std::cout << '\n';
        runs.emplace_back(hostile ? "with the hostile clients" : "players alone",
                          playersRun(settings, hostile));
        met = met && runs.back().second.met;
    }
    if (runs.size() > 1) {
        std::cout << '\n';
        for (const auto& [name, figures] : runs)
            std::cout << fmt::format("{:<25} {:.1f} a second, median {:.2f} ms, 99th {:.2f} ms, {} errors, "
                                     "peak {:.1f} MB\n",
                                     name, figures.rate, figures.median, figures.p99, figures.errors,
                                     figures.peakMb);
    }
    if (settings.capacity)
        met = capacityRun(settings) && met;
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) try {
    CLI::App app("Plays many players against one zibu-server on this machine and measures it.", "zibu-load");
    Settings settings;
    app.add_option("--accounts", settings.accounts, "players")
        ->capture_default_str()
        ->check(CLI::Range(2, 5000));
    app.add_option("--seconds", settings.seconds, "how long they play (0: not at all, for --capacity alone)")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--ramp", settings.ramp, "seconds over which the games start")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 600.0));
    app.add_option("--threads", settings.threads, "threads that play them")
        ->capture_default_str()
        ->check(CLI::Range(1, 1000));
    app.add_option("--port", settings.port, "the server's port on loopback (default: a free one)")
        ->check(CLI::Range(1, 65535));
    app.add_flag("--keep", settings.keep, "keep the server's database and log");
    app.add_option(
           "--mix", settings.mix,
           "hostile clients beside the players: none, hostile, or both (a run without, then one with)")
        ->capture_default_str()
        ->check(CLI::IsMember({"none", "hostile", "both"}));
    app.add_flag("--capacity", settings.capacity,
                 "then find the most friends requests a second answered with a 99th percentile under 50 ms");
    app.add_option("--step-seconds", settings.stepSeconds, "how long each rate of the capacity lasts")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 60.0));
    app.add_option("--server", settings.server,
                   "the zibu-server program to measure (default: the one beside this)")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    return run(settings);
} catch (const std::exception& error) {
    std::cerr << "zibu-load: " << error.what() << "\n";
    return 1;
}

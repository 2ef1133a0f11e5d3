// zibu-server: the game's server on the network, for games started with --server URL. It keeps
// everything in one SQLite file. The wire has no login, so run it on trusted networks only.
#include "sql/Error.h"
#include "standins/server/GameServer.h"
#include "standins/server/ServerFrontend.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

struct Flags {
    int port = 0;
    std::string database;
    std::string certificate;
    std::string key;
    std::string host = "127.0.0.1";
};

void say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);
}

/// Every client's connection takes a file: a thousand players need more than the usual allowance.
void raiseOpenFileLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

/// Bodies and replies of megabytes come and go: each large one is mapped on its own, so that its memory goes
/// back to the system once it has gone rather than staying with the process.
void returnLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

int serve(const Flags& flags) {
    raiseOpenFileLimit();
    returnLargeBlocks();
    standins::GameServer server(flags.database);
    standins::ServerFrontend frontend(server, {.host = flags.host,
                                               .port = flags.port,
                                               .certificate = flags.certificate,
                                               .key = flags.key,
                                               .log = say});
    // Signals are awaited on this thread, so the server stops cleanly on Ctrl-C or a shutdown.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread listener([&frontend] { frontend.run(); });
    say(fmt::format("zibu-server: serving {} on {}://{}:{}", flags.database,
                    flags.certificate.empty() ? "http" : "https", flags.host, frontend.port()));
    int received = 0;
    sigwait(&signals, &received);
    frontend.stop();
    listener.join();
    return 0;
}

} // namespace

// Whatever the handlers below cannot say ends the server with its message and a failure.
int main(int argc, char** argv) try {
    CLI::App app("Serves Zibuville's game requests from one SQLite file. For trusted networks only: the "
                 "requests carry no login.",
                 "zibu-server");
    Flags flags;
    app.add_option("--port", flags.port, "port to listen on")->required()->check(CLI::Range(1, 65535));
    app.add_option("--db", flags.database, "the server's database file, made when missing")->required();
    app.add_option("--cert", flags.certificate, "certificate file (PEM): serve HTTPS")
        ->check(CLI::ExistingFile);
    app.add_option("--key", flags.key, "the certificate's private key (PEM)")->check(CLI::ExistingFile);
    app.add_option("--host", flags.host, "address to listen on")->capture_default_str();
    app.set_version_flag("--version", std::string("zibu-server ") + ZIBU_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        say(fmt::format("zibu-server: {} (see --help)", error.what()));
        return 2;
    }
    if (flags.certificate.empty() != flags.key.empty()) {
        say("zibu-server: --cert and --key go together");
        return 2;
    }
    try {
        return serve(flags);
    } catch (const sql::Error& error) {
        say(fmt::format("zibu-server: {} cannot be used as the database: {}", flags.database, error.what()));
    } catch (const std::exception& error) {
        say(fmt::format("zibu-server: {}", error.what()));
    }
    return 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zibu-server: %s\n", error.what());
    return 1;
}

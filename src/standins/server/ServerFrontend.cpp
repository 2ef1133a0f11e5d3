/*
 * Accepts connections and hands each one to a session, from binding the port until an orderly
 * stop. The constructor loads the certificate and binds, so those failures surface before run() is
 * called. run() starts the accept loop and lends its own thread to the io_context beside a few
 * others; accept() passes each socket to take(), which starts the session, and then waits for the
 * next. stop() only posts shutDown(), and run() returns once the io_context has no work left. The
 * acceptor and its retry timer share one strand, so their handlers need no lock.
 */
#include "standins/server/ServerFrontend.h"

#include "standins/server/ClientSession.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <fmt/format.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace standins {

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// Connections that arrive at once wait here for the server to take them, rather than being turned away.
constexpr int kWaitingConnections = 1024;
// Out of files, the server looks again this much later rather than spinning on the failure.
constexpr auto kFilesAgain = 50ms;

std::size_t workersFor(const ConnectionLimits& limits) {
    return limits.workers > 0 ? limits.workers : std::max(2u, std::thread::hardware_concurrency());
}

/// A few threads carry thousands of connections: each only ever waits on the network or parses a head.
std::size_t ioThreadsFor(const ConnectionLimits& limits) {
    // A quarter of the hardware threads, held between 2 and 4: 4 give 2, 12 give 3 and 64 give 4.
    // An unknown count is reported as 0 and also gives 2.
    return limits.ioThreads > 0 ? limits.ioThreads
                                : std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u);
}

std::optional<asio::ssl::context> tlsFor(const FrontendOptions& options) {
    if (options.certificate.empty() != options.key.empty())
        throw std::runtime_error("a certificate needs its key, and a key its certificate");
    if (options.certificate.empty())
        return std::nullopt;
    asio::ssl::context tls(asio::ssl::context::tls_server);
    tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                    asio::ssl::context::no_sslv3 | asio::ssl::context::single_dh_use);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    boost::system::error_code failed;
    tls.use_certificate_chain_file(options.certificate.string(), failed);
    if (!failed)
        tls.use_private_key_file(options.key.string(), asio::ssl::context::pem, failed);
    if (failed || SSL_CTX_check_private_key(tls.native_handle()) != 1)
        throw std::runtime_error("the certificate or its key cannot be loaded");
    return tls;
}

void listen(tcp::acceptor& acceptor, asio::io_context& io, const std::string& host, int port) {
    boost::system::error_code failed;
    tcp::resolver resolver(io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, failed);
    if (!failed)
        for (const auto& candidate : found) {
            failed = {};
            acceptor.open(candidate.endpoint().protocol(), failed);
            // The option has to be set before bind, where it takes effect; it lets a restarted
            // server bind while old connections on the port still linger.
            if (!failed)
                acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
            if (!failed)
                acceptor.bind(candidate.endpoint(), failed);
            if (!failed)
                acceptor.listen(kWaitingConnections, failed);
            if (!failed)
                return;
            // The acceptor must be closed before the next address is tried, since opening one that
            // is already open fails.
            boost::system::error_code ignored;
            acceptor.close(ignored);
        }
    throw std::runtime_error(fmt::format("cannot listen on {} port {}", host, port));
}

} // namespace

struct ServerFrontend::Listener {
    // The members are built in the order they are declared, so io and workers exist before the
    // context and acceptor that refer to them. Only the log is moved out of the options; the host
    // and port are still read from them afterwards.
    Listener(GameServer& server, FrontendOptions& options)
        : io(static_cast<int>(ioThreadsFor(options.limits))),
          workers(workersFor(options.limits)), context{server, options.limits, std::move(options.log), io,
                                                       workers},
          tls(tlsFor(options)), acceptor(asio::make_strand(io)), retry(acceptor.get_executor()) {}

    void accept() {
        // The new socket gets a strand of its own, so handlers run through it do not overlap while
        // other connections proceed on other threads. The completion handler itself runs on the
        // acceptor's strand.
        acceptor.async_accept(
            asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
                // An accept may have succeeded just before shutDown() closed the acceptor, with
                // its handler still queued; the is_open test ends the loop then too.
                if (error == asio::error::operation_aborted || !acceptor.is_open())
                    return;
                if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
                    error == asio::error::no_memory) {
                    retry.expires_after(kFilesAgain);
                    // Cancelling cannot recall a wait that has already expired. accept() then runs
                    // on a closed acceptor, fails, and stops at the is_open test above.
                    retry.async_wait([this](boost::system::error_code cancelled) {
                        if (!cancelled)
                            accept();
                    });
                    return;
                }
                if (!error)
                    take(std::move(socket));
                accept();
            });
    }

    void take(tcp::socket socket) {
        boost::system::error_code failed;
        const auto peer = socket.remote_endpoint(failed);
        // A connection reset before it was taken has no peer to answer, nor any address to count it under.
        if (failed)
            return;
        socket.set_option(tcp::no_delay(true), failed);
        startSession(context, std::move(socket), peer.address().to_string(), tls ? &*tls : nullptr);
    }

    // Must run on the acceptor's strand. Closing the acceptor and cancelling the timer end the
    // listener's own pending work, which would otherwise keep run() from returning.
    void shutDown() {
        context.stopping = true;
        boost::system::error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
        context.connections.letAllGo();
    }

    asio::io_context io;
    asio::thread_pool workers;
    FrontendContext context;
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    int port = 0;
    std::mutex lock;
    bool stopped = false;
};

ServerFrontend::ServerFrontend(GameServer& server, FrontendOptions options)
    : listener_(std::make_unique<Listener>(server, options)) {
    // A client that goes away while its reply is written must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    listen(listener_->acceptor, listener_->io, options.host, options.port);
    listener_->port = listener_->acceptor.local_endpoint().port();
}

ServerFrontend::~ServerFrontend() = default;

int ServerFrontend::port() const {
    return listener_->port;
}

void ServerFrontend::run() {
    {
        const std::lock_guard lock(listener_->lock);
        if (listener_->stopped)
            return;
    }
    // No io thread runs yet, so this call needs no strand. A stop() that arrives after the check
    // above is not lost: its shutDown() waits in the io_context and aborts this accept.
    listener_->accept();
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread serves as well: for 4 io threads, 3 are
    // started here.
    for (std::size_t index = 1; index < ioThreadsFor(listener_->context.limits); ++index)
        threads.emplace_back([this] { listener_->io.run(); });
    listener_->io.run();
    for (std::thread& thread : threads)
        thread.join();
}

// Returns without waiting for the connections to close; the return of run() is the sign that they
// are done. Later calls do nothing.
void ServerFrontend::stop() {
    {
        const std::lock_guard lock(listener_->lock);
        if (listener_->stopped)
            return;
        listener_->stopped = true;
    }
    // Done on the acceptor's own strand; a run that has not begun finds it waiting.
    asio::post(listener_->acceptor.get_executor(), [listener = listener_.get()] { listener->shutDown(); });
}

} // namespace standins

#include "standins/server/ServerFrontend.h"

#include "standins/server/RequestForm.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace standins {

namespace {

using Clock = std::chrono::steady_clock;

// Far above the largest backup table the game sends.
constexpr std::size_t kLargestBody = 2 << 20;
// Connections that arrive at once wait here for the server to take them, rather than being turned away.
constexpr int kWaitingConnections = 1024;

/// What the front end knows of the request its worker is answering.
struct Exchange {
    ClientConnection& connection;
    /// Why the front end refused the request; empty when it did not.
    std::string refusal;
    /// The game server answered it, so a refusal is the game's own and the connection stays usable.
    bool answered = false;
    /// The connection ends after the reply: what is left of the request cannot be told from the next.
    bool close = false;
};

thread_local Exchange* current = nullptr;

void refuse(httplib::Response& response, int status, std::string reason) {
    response.status = status;
    response.set_content(nlohmann::json{{"isError", true}, {"error", reason}}.dump(), "application/json");
    response.set_header("Connection", "close");
    if (current) {
        current->refusal = std::move(reason);
        current->close = true;
    }
}

/// Why the HTTP layer itself answered with an error.
std::string_view layerReason(int status) {
    switch (status) {
    case 400: return "the request is malformed";
    case 404: return "no such request";
    case 413: return "the body is over 2 MB";
    case 414: return "the request line is too long";
    case 415: return "the body's encoding is not known";
    default: return "the request cannot be answered";
    }
}

std::string_view breachReason(Breach breach) {
    switch (breach) {
    case Breach::SlowRequest: return "the request did not arrive in time";
    case Breach::LargeHead: return "the request's head is over 64 KB";
    case Breach::SlowReader: return "the reply was not taken in time";
    case Breach::Handshake: return "the secure handshake failed";
    case Breach::None: break;
    }
    return "";
}

/// What a client sent, fit for one line of the log: no control characters, and not too long.
std::string printable(std::string_view text) {
    constexpr std::size_t kLongest = 160;
    if (text.empty())
        return "-";
    std::string shown;
    for (const char byte : text.substr(0, kLongest))
        shown += byte >= 0x20 && byte < 0x7f ? byte : '?';
    if (text.size() > kLongest)
        shown += "...";
    return shown;
}

/// The reason the game server gave for refusing a request; it names fields, never their values.
std::string refusalReason(const std::string& body) {
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string())
        return printable(reply["error"].get<std::string>());
    return "the request was refused";
}

/// The HTTP layer's server, with its connections held as Connections.h describes: each accepted socket
/// comes here instead of to the layer's own loop, which would give it a worker until it closes.
template <class Base>
class GuardedServer final : public Base {
public:
    static constexpr bool kSecure = std::is_same_v<Base, httplib::SSLServer>;
    using Log = std::function<void(const std::string&)>;

    template <class... Arguments>
    GuardedServer(ConnectionLimits limits, Log log, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), limits_(limits), log_(std::move(log)),
          clients_(limits.perClient) {
        this->new_task_queue = [this] {
            auto* pool = new WorkerPool(limits_.workers, [this] {
                room_->close();
                clients_.endReading();
            });
            room_ = std::make_unique<WaitingRoom>(limits_.idle, [this, pool](auto connection) {
                pool->enqueue(
                    [this, connection = std::move(connection)]() mutable { serve(std::move(connection)); });
            });
            return pool;
        };
    }

    /// Lets more connections wait to be taken than the layer's own small backlog.
    void widenBacklog() { ::listen(this->svr_sock_, kWaitingConnections); }

    void say(const std::string& line) const {
        if (log_)
            log_(line);
    }

private:
    bool process_and_close_socket(int socket) override {
        int port = -1;
        std::string address = socketAddress(socket, true, port);
        fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
        auto connection = std::make_unique<ClientConnection>(socket, address, port, limits_);
        switch (clients_.admit(*connection)) {
        case ClientConnections::Admission::Refused:
            say(fmt::format("refused a connection from {}: its {} connections are all being answered",
                            address, limits_.perClient));
            return true;
        case ClientConnections::Admission::MadeRoom:
            say(fmt::format("let go of the longest-open connection from {}: it has {} open", address,
                            limits_.perClient));
            break;
        case ClientConnections::Admission::Taken: break;
        }
        serve(std::shared_ptr<ClientConnection>(connection.release(), [this](ClientConnection* open) {
            clients_.release(*open);
            delete open;
        }));
        return true;
    }

    /// Answers the connection's requests as long as they come one after the other, then lets it wait.
    void serve(std::shared_ptr<ClientConnection> connection) {
        for (;;) {
            if (!connection->hasInput()) {
                room_->wait(std::move(connection));
                return;
            }
            if constexpr (kSecure) {
                if (!connection->tls()) {
                    if (!connection->startTls(this->ssl_context()))
                        return sayBreach(*connection);
                    continue;
                }
            }
            connection->beginRequest();
            Exchange exchange{*connection};
            current = &exchange;
            bool closed = false;
            const bool last = connection->served() >= limits_.requestsPerConnection;
            const bool whole =
                this->process_request(*connection, last, closed, [&](httplib::Request& request) {
                    if constexpr (kSecure)
                        request.ssl = connection->tls();
                });
            current = nullptr;
            connection->setAnswering(false);
            if (connection->breach() != Breach::None && exchange.refusal.empty())
                return sayBreach(*connection);
            if (!whole || closed || exchange.close || last)
                return;
        }
    }

    void sayBreach(const ClientConnection& connection) const {
        say(fmt::format("closed a connection from {}: {}", connection.address(),
                        breachReason(connection.breach())));
    }

    ConnectionLimits limits_;
    Log log_;
    ClientConnections clients_;
    std::unique_ptr<WaitingRoom> room_;
};

using PlainServer = GuardedServer<httplib::Server>;
using SecureServer = GuardedServer<httplib::SSLServer>;

} // namespace

struct ServerFrontend::Listener {
    std::unique_ptr<httplib::Server> http;
    std::function<void()> widenBacklog;
    int port = 0;
    /// A stop can come before the listening has begun, which the HTTP layer would not see.
    std::mutex lock;
    bool stopped = false;
    bool started = false;
    std::atomic<bool> finished = false;
};

namespace {

/// Reads the body as it arrives, decoded, and stops once it passes the limit.
std::optional<std::string> readBody(const httplib::ContentReader& reader, httplib::Response& response) {
    std::string body;
    bool tooLarge = false;
    const bool whole = reader([&](const char* data, std::size_t size) {
        tooLarge = size > kLargestBody - body.size();
        if (!tooLarge)
            body.append(data, size);
        return !tooLarge;
    });
    if (whole)
        return body;
    const Breach breach = current ? current->connection.breach() : Breach::None;
    if (tooLarge)
        refuse(response, 413, "the body is over 2 MB once decoded");
    else if (breach != Breach::None)
        refuse(response, 400, std::string(breachReason(breach)));
    else if (response.status == 413 || response.status == 415)
        refuse(response, response.status, std::string(layerReason(response.status)));
    else
        refuse(response, 400, "the body did not arrive whole");
    return std::nullopt;
}

template <class Server>
void route(Server& http, GameServer& server) {
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(kLargestBody);
    // Where a body ends must be beyond doubt: a request that gives two answers is refused before it is read.
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.headers.count("Content-Length") > 1) {
            refuse(response, 400, "the request has two Content-Length headers");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.has_header("Content-Length") && request.has_header("Transfer-Encoding")) {
            refuse(response, 400, "the request has both a Content-Length and a Transfer-Encoding");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.Post(R"(/.*)", [&server](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
        if (request.is_multipart_form_data())
            return refuse(response, 400, "the body is not a form");
        const auto body = readBody(reader, response);
        if (!body)
            return;
        if (current)
            current->connection.setAnswering(true);
        const auto fields = parseFormBody(*body);
        ServerReply reply = fields ? server.handle(request.path, *fields)
                                   : ServerReply{400, R"({"isError":true,"error":"bad form"})"};
        const bool json = !reply.body.empty() && (reply.body.front() == '{' || reply.body.front() == '[');
        response.status = reply.status;
        // A friends list runs to hundreds of kilobytes: it is handed over, not copied.
        response.body = std::move(reply.body);
        response.set_header("Content-Type", json ? "application/json" : "text/plain");
        if (current) {
            current->answered = true;
            if (!reply.ok())
                current->refusal = refusalReason(response.body);
        }
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        refuse(response, 500, "the request could not be answered");
    });
    http.set_logger([&http](const httplib::Request& request, const httplib::Response& response) {
        if (!current)
            return;
        const std::chrono::duration<double, std::milli> took =
            Clock::now() - current->connection.requestStarted();
        std::string line = fmt::format("{} {} {} {:.1f} ms", printable(request.method),
                                       printable(request.path), response.status, took.count());
        if (response.status >= 400) {
            if (!current->answered) {
                // The HTTP layer's own refusals leave the rest of the request unread, so the connection goes.
                current->close = true;
                if (current->refusal.empty())
                    current->refusal = current->connection.breach() != Breach::None
                                           ? std::string(breachReason(current->connection.breach()))
                                           : std::string(layerReason(response.status));
            }
            line += " refused from " + current->connection.address() + ": " + current->refusal;
        }
        http.say(line);
    });
}

struct Made {
    std::unique_ptr<httplib::Server> http;
    std::function<void()> widenBacklog;
};

template <class Server, class... Arguments>
Made make(GameServer& server, const FrontendOptions& options, Arguments&&... arguments) {
    auto http = std::make_unique<Server>(options.limits, options.log, std::forward<Arguments>(arguments)...);
    if (!http->is_valid())
        throw std::runtime_error("the certificate or its key cannot be loaded");
    route(*http, server);
    std::function<void()> widen = [raw = http.get()] { raw->widenBacklog(); };
    return {std::move(http), std::move(widen)};
}

} // namespace

ServerFrontend::ServerFrontend(GameServer& server, FrontendOptions options)
    : listener_(std::make_unique<Listener>()) {
    if (options.certificate.empty() != options.key.empty())
        throw std::runtime_error("a certificate needs its key, and a key its certificate");
    // A client that goes away while its reply is written must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    Made made = options.certificate.empty()
                    ? make<PlainServer>(server, options)
                    : make<SecureServer>(server, options, options.certificate.c_str(), options.key.c_str());
    listener_->http = std::move(made.http);
    listener_->widenBacklog = std::move(made.widenBacklog);
    httplib::Server& http = *listener_->http;
    listener_->port = options.port == 0 ? http.bind_to_any_port(options.host) : options.port;
    const bool bound =
        options.port == 0 ? listener_->port > 0 : http.bind_to_port(options.host, options.port);
    if (!bound)
        throw std::runtime_error(fmt::format("cannot listen on {} port {}", options.host, options.port));
    listener_->widenBacklog();
}

ServerFrontend::~ServerFrontend() {
    stop();
}

int ServerFrontend::port() const {
    return listener_->port;
}

void ServerFrontend::run() {
    {
        const std::lock_guard lock(listener_->lock);
        if (listener_->stopped)
            return;
        listener_->started = true;
    }
    listener_->http->listen_after_bind();
    listener_->finished = true;
}

void ServerFrontend::stop() {
    {
        const std::lock_guard lock(listener_->lock);
        listener_->stopped = true;
        if (!listener_->started)
            return;
    }
    // Between being started and listening, the layer would take the stop for none: it is told once it
    // listens.
    while (!listener_->http->is_running() && !listener_->finished)
        std::this_thread::yield();
    listener_->http->stop();
}

} // namespace standins

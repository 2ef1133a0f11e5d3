#include "standins/server/ServerFrontend.h"

#include "standins/server/RequestForm.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace standins {

namespace {

// Far above the largest backup table the game sends.
constexpr std::size_t kLargestBody = 2 << 20;

std::unique_ptr<httplib::Server> makeServer(const FrontendOptions& options) {
    if (options.certificate.empty() != options.key.empty())
        throw std::runtime_error("a certificate needs its key, and a key its certificate");
    if (options.certificate.empty())
        return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
    if (!server->is_valid())
        throw std::runtime_error("the certificate or its key cannot be loaded");
    return server;
}

} // namespace

struct ServerFrontend::Listener {
    std::unique_ptr<httplib::Server> http;
    int port = 0;
};

ServerFrontend::ServerFrontend(GameServer& server, FrontendOptions options)
    : listener_(std::make_unique<Listener>()) {
    listener_->http = makeServer(options);
    httplib::Server& http = *listener_->http;
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(kLargestBody);
    http.Post(R"(/.*)", [&server, log = options.log](const httplib::Request& request,
                                                     httplib::Response& response) {
        const auto started = std::chrono::steady_clock::now();
        const auto fields = parseFormBody(request.body);
        const ServerReply reply = fields ? server.handle(request.path, *fields)
                                         : ServerReply{400, R"({"isError":true,"error":"bad form"})"};
        const bool json = !reply.body.empty() && (reply.body.front() == '{' || reply.body.front() == '[');
        response.status = reply.status;
        response.set_content(reply.body, json ? "application/json" : "text/plain");
        if (log) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
            log(fmt::format("POST {} {} {:.1f} ms", request.path, reply.status, took.count()));
        }
    });
    listener_->port = options.port == 0 ? http.bind_to_any_port(options.host) : options.port;
    const bool bound =
        options.port == 0 ? listener_->port > 0 : http.bind_to_port(options.host, options.port);
    if (!bound)
        throw std::runtime_error(fmt::format("cannot listen on {} port {}", options.host, options.port));
}

ServerFrontend::~ServerFrontend() {
    stop();
}

int ServerFrontend::port() const {
    return listener_->port;
}

void ServerFrontend::run() {
    listener_->http->listen_after_bind();
}

void ServerFrontend::stop() {
    listener_->http->stop();
}

} // namespace standins

#include "standins/server/ClientSession.h"

#include "standins/server/BodyDecoder.h"
#include "standins/server/RequestForm.h"
#include "standins/server/RequestHead.h"
#include "standins/server/Requests.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

namespace standins {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Plain = beast::tcp_stream;
using Secure = beast::ssl_stream<beast::tcp_stream>;

/// A request's line and headers together; no request of the game's comes near.
constexpr std::size_t kLargestHead = 64 * 1024;
/// What may come over the wire for a body: a compressed one can be a little larger than what it decodes to.
constexpr std::size_t kLargestWireBody = kLargestBody + 64 * 1024;
constexpr std::size_t kPiece = 16 * 1024;
/// Bytes held before the parser has taken them: a head, or the size line of a chunk, never needs more.
constexpr std::size_t kLargestUnread = kLargestHead + kPiece;
/// After a refusal, what the client still sends is read and dropped this long, so that the refusal reaches
/// it rather than being lost to a reset.
constexpr auto kLinger = 2s;
constexpr std::size_t kMostDrained = 16 << 20;

/// Why a connection ended early, as the log says it.
enum class Breach { SlowRequest, LargeHead, SlowReader, Handshake };

std::string_view breachReason(Breach breach) {
    switch (breach) {
    case Breach::SlowRequest: return "the request did not arrive in time";
    case Breach::LargeHead: return "the request's head is over 64 KB";
    case Breach::SlowReader: return "the reply was not taken in time";
    case Breach::Handshake: return "the secure handshake failed";
    }
    return "";
}

using Request = RequestHead;

template <class Stream>
class Session final : public std::enable_shared_from_this<Session<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, Secure>;

    template <class... Arguments>
    Session(FrontendContext& context, std::string address, Arguments&&... arguments)
        : context_(context), limits_(context.limits), stream_(std::forward<Arguments>(arguments)...),
          entry_(std::make_shared<OpenConnection>()) {
        entry_->address = std::move(address);
    }
    ~Session() {
        if (admitted_)
            context_.connections.release(*entry_);
        if (held_)
            context_.replies.release(*held_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start() {
        entry_->letGo = [weak = this->weak_from_this(), executor = stream_.get_executor()] {
            asio::post(executor, [weak] {
                if (const auto self = weak.lock())
                    self->letGo();
            });
        };
        if (!admit())
            return closeNow();
        // Admitted on the acceptor's strand, in the order the connections came; served on its own.
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] { self->begin(); });
    }

private:
    void begin() {
        if constexpr (kSecure) {
            lowest().expires_after(limits_.request);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error)
                                            return self->breach(Breach::Handshake);
                                        self->awaitRequest();
                                    });
        } else {
            awaitRequest();
        }
    }

private:
    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }
    const std::string& address() const { return entry_->address; }

    bool admit() {
        switch (context_.connections.admit(entry_)) {
        case ClientConnections::Admission::Refused:
            context_.say(
                fmt::format("refused a connection from {}: its {} connections are all being answered",
                            address(), limits_.perClient));
            return false;
        case ClientConnections::Admission::Full:
            context_.say(
                fmt::format("refused a connection from {}: the server holds its most, {} connections",
                            address(), limits_.total));
            return false;
        case ClientConnections::Admission::MadeRoom:
            context_.say(fmt::format("let go of the longest-open connection from {}: it has {} open",
                                     address(), limits_.perClient));
            break;
        case ClientConnections::Admission::Taken: break;
        }
        admitted_ = true;
        return true;
    }

    /// Between requests the connection waits for the first byte of the next, for the idle time at most.
    void awaitRequest() {
        if (context_.stopping || lettingGo_)
            return closeNow();
        parser_.emplace();
        parser_->header_limit(kLargestHead);
        parser_->body_limit(kLargestWireBody);
        if (buffer_.size() > 0)
            return beginRequest();
        lowest().expires_after(limits_.idle);
        stream_.async_read_some(buffer_.prepare(kPiece),
                                [self = this->shared_from_this()](beast::error_code error, std::size_t got) {
                                    self->buffer_.commit(got);
                                    if (error)
                                        return self->closeNow();
                                    self->beginRequest();
                                });
    }

    /// From its first byte, the whole request has one time to arrive in.
    void beginRequest() {
        started_ = Clock::now();
        ++served_;
        lowest().expires_after(limits_.request);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                    self->headArrived(error);
                                });
    }

    void headArrived(const beast::error_code& error) {
        if (error == beast::error::timeout)
            return breach(Breach::SlowRequest);
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return breach(Breach::LargeHead);
        if (malformed(error))
            return refuse(parseRefusal(error, parser_->get()));
        if (error)
            return closeNow();
        const Request& request = parser_->get();
        if (const auto refusal = headRefusal(request, parser_->content_length()))
            return refuse(*refusal);
        decoder_.emplace(*BodyDecoder::codingNamed(request[http::field::content_encoding]), kLargestBody);
        if (parser_->is_done())
            return bodyArrived();
        if (!beast::iequals(request[http::field::expect], "100-continue"))
            return readBody();
        // A client that asks first sends its body once told to go on.
        continue_.emplace(http::status::continue_, request.version());
        http::async_write(stream_, *continue_,
                          [self = this->shared_from_this()](beast::error_code failed, std::size_t) {
                              if (failed)
                                  return self->closeNow();
                              self->readBody();
                          });
    }

    void readBody() {
        auto& body = parser_->get().body();
        body.data = piece_.data();
        body.size = piece_.size();
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             self->pieceArrived(error);
                         });
    }

    void pieceArrived(beast::error_code error) {
        if (error == http::error::need_buffer)
            error = {};
        if (error == beast::error::timeout)
            return breach(Breach::SlowRequest);
        if (error == http::error::body_limit)
            return refuse({http::status::payload_too_large, "the body is over 2 MB once decoded"});
        if (malformed(error))
            return refuse(parseRefusal(error, parser_->get()));
        if (error)
            return closeNow();
        const std::size_t got = piece_.size() - parser_->get().body().size;
        switch (decoder_->feed({piece_.data(), got})) {
        case BodyDecoder::Outcome::TooLarge:
            return refuse({http::status::payload_too_large, "the body is over 2 MB once decoded"});
        case BodyDecoder::Outcome::Broken:
            return refuse({http::status::bad_request, "the body did not arrive whole"});
        case BodyDecoder::Outcome::Fine: break;
        }
        if (!parser_->is_done())
            return readBody();
        bodyArrived();
    }

    void bodyArrived() {
        if (decoder_->finish() != BodyDecoder::Outcome::Fine)
            return refuse({http::status::bad_request, "the body did not arrive whole"});
        if (parser_->get().method() != http::verb::post)
            return refuse({http::status::not_found, "no such request"});
        // The client has sent all it should: how long the answer takes is not its to keep.
        lowest().expires_never();
        answering_ = true;
        entry_->answering = true;
        asio::post(context_.workers, [self = this->shared_from_this(), executor = stream_.get_executor(),
                                      working = asio::make_work_guard(context_.io),
                                      path = requestPath(parser_->get().target()),
                                      body = decoder_->take()]() mutable {
            ServerReply reply = self->answer(path, std::move(body));
            asio::post(executor,
                       [self, reply = std::move(reply)]() mutable { self->answered(std::move(reply)); });
        });
    }

    /// On a worker: the game server's answer.
    ServerReply answer(const std::string& path, std::string body) {
        try {
            const auto fields = parseFormBody(body);
            body = {};
            if (!fields)
                return {400, requests::refusalBody("bad form")};
            return context_.server.handle(path, *fields);
        } catch (...) {
            // Whatever it was, it ends this request alone, never the worker.
            return {500, requests::refusalBody("the request could not be answered")};
        }
    }

    /// The reply is counted with every other being sent until its client has taken it.
    void answered(ServerReply reply) {
        // A cut comes by way of the connection's executor, and by then this reply may have been taken and
        // the next one held: only the reply it was meant for is cut.
        const std::uint64_t number = ++holds_;
        held_ = context_.replies.hold(
            reply.body.size(), [weak = this->weak_from_this(), executor = stream_.get_executor(), number] {
                asio::post(executor, [weak, number] {
                    if (const auto self = weak.lock(); self && self->held_ && self->holds_ == number)
                        self->breach(Breach::SlowReader);
                });
            });
        const bool json = !reply.body.empty() && (reply.body.front() == '{' || reply.body.front() == '[');
        std::string reason = reply.ok() ? std::string() : refusalReason(reply.body);
        send(static_cast<unsigned>(reply.status), std::move(reply.body),
             json ? "application/json" : "text/plain", std::move(reason), false);
    }

    /// The front end's own refusals leave the request's end in doubt, so the connection goes after them.
    void refuse(Refusal refusal) {
        lowest().expires_never();
        std::string body = requests::refusalBody(refusal.reason);
        send(static_cast<unsigned>(refusal.status), std::move(body), "application/json",
             std::move(refusal.reason), true);
    }

    void send(unsigned status, std::string body, std::string_view type, std::string reason, bool close) {
        const Request& request = parser_->get();
        const bool keep = !close && request.keep_alive() && served_ < limits_.requestsPerConnection &&
                          !context_.stopping && !lettingGo_;
        reply_.emplace(static_cast<http::status>(status), request.version());
        reply_->set(http::field::content_type, type);
        reply_->body() = std::move(body);
        reply_->keep_alive(keep);
        reply_->prepare_payload();
        std::string line = fmt::format("{} {} {}", printable(request.method_string()),
                                       printable(requestPath(request.target())), status);
        if (status >= 400)
            reason = fmt::format(" refused from {}: {}", address(), reason);
        lowest().expires_after(limits_.reply);
        http::async_write(stream_, *reply_,
                          [self = this->shared_from_this(), keep, line = std::move(line),
                           reason = std::move(reason)](beast::error_code error, std::size_t) {
                              self->sent(error, keep, line, reason);
                          });
    }

    void sent(const beast::error_code& error, bool keep, const std::string& line, const std::string& reason) {
        if (held_)
            context_.replies.release(*std::exchange(held_, std::nullopt));
        answering_ = false;
        entry_->answering = false;
        reply_.reset();
        if (error == beast::error::timeout)
            return breach(Breach::SlowReader);
        if (error)
            return closeNow();
        const std::chrono::duration<double, std::milli> took = Clock::now() - started_;
        context_.say(fmt::format("{} {:.1f} ms{}", line, took.count(), reason));
        if (!keep || lettingGo_)
            return closeGently();
        awaitRequest();
    }

    void breach(Breach why) {
        context_.say(fmt::format("closed a connection from {}: {}", address(), breachReason(why)));
        closeNow();
    }

    /// Says it has no more to send, and drops what the client still sends for a while, so that the reply
    /// is read before the connection goes.
    void closeGently() {
        if (context_.stopping || lettingGo_)
            return closeNow();
        lowest().expires_after(kLinger);
        if constexpr (kSecure) {
            stream_.async_shutdown(
                [self = this->shared_from_this()](beast::error_code) { self->closeNow(); });
        } else {
            beast::error_code ignored;
            lowest().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
            drain();
        }
    }

    void drain() {
        stream_.async_read_some(asio::buffer(piece_),
                                [self = this->shared_from_this()](beast::error_code error, std::size_t got) {
                                    self->drained_ += got;
                                    if (error || self->drained_ > kMostDrained)
                                        return self->closeNow();
                                    self->drain();
                                });
    }

    void letGo() {
        lettingGo_ = true;
        // An answer under way is sent first; the connection goes after it.
        if (!answering_)
            closeNow();
    }

    void closeNow() { lowest().close(); }

    FrontendContext& context_;
    const ConnectionLimits& limits_;
    Stream stream_;
    std::shared_ptr<OpenConnection> entry_;
    bool admitted_ = false;
    bool answering_ = false;
    bool lettingGo_ = false;
    beast::flat_buffer buffer_{kLargestUnread};
    std::array<char, kPiece> piece_{};
    std::optional<http::request_parser<http::buffer_body>> parser_;
    std::optional<BodyDecoder> decoder_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> reply_;
    Clock::time_point started_;
    std::size_t served_ = 0;
    std::optional<HeldReplies::Ticket> held_;
    /// How many replies this connection has held, the last of them in `held_`.
    std::uint64_t holds_ = 0;
    std::size_t drained_ = 0;
};

} // namespace

void startSession(FrontendContext& context, asio::ip::tcp::socket socket, std::string address,
                  asio::ssl::context* tls) {
    if (tls)
        std::make_shared<Session<Secure>>(context, std::move(address), std::move(socket), *tls)->start();
    else
        std::make_shared<Session<Plain>>(context, std::move(address), std::move(socket))->start();
}

} // namespace standins

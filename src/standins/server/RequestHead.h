// What the network front end makes of a request's head before it reads the body: whether the body's end
// and coding are beyond doubt and within the limit, why the parser gave up on a request, and how a path
// or a reason is shown in the log. Private to the front end.
#pragma once

#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standins {

// Far above the largest backup table the game sends.
constexpr std::size_t kLargestBody = 2 << 20;

using RequestHead = boost::beast::http::request<boost::beast::http::buffer_body>;

struct Refusal {
    boost::beast::http::status status;
    std::string reason;
};

/// What a client sent, fit for one line of the log: no control characters, and not too long.
std::string printable(std::string_view text);
/// The reason the game server gave for refusing a request; it names fields, never their values.
std::string refusalReason(const std::string& body);
/// The request's path without its query, its escapes decoded.
std::string requestPath(std::string_view target);

/// An error of the parser's own, rather than of the connection under it.
bool malformed(const boost::system::error_code& error);
/// A head whose body's end or coding is in doubt, or that asks for more than the server takes.
std::optional<Refusal> headRefusal(const RequestHead& request, boost::optional<std::uint64_t> length);
/// Why the parser could not read a request; the request holds what it had read before.
Refusal parseRefusal(const boost::system::error_code& error, const RequestHead& request);

} // namespace standins

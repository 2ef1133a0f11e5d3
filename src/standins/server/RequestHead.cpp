/*
 * Judges a request by its head and puts refusals into words. headRefusal() inspects a head that
 * was parsed, while parseRefusal() explains an error that stopped the parser, and both use the
 * same wording for the same cause. malformed() tells such errors from those of a closed or failing
 * connection. The remaining functions make paths and reasons fit to show.
 */
#include "standins/server/RequestHead.h"

#include "standins/server/BodyDecoder.h"
#include "standins/server/RequestForm.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>
#include <nlohmann/json.hpp>

namespace standins {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;

/// The game's paths are short: a longer one is no request of its.
constexpr std::size_t kLongestTarget = 8 * 1024;

} // namespace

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

std::string refusalReason(const std::string& body) {
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object and so falls through to the general reason.
    const auto reply = nlohmann::json::parse(body, nullptr, false);
    if (reply.is_object() && reply.contains("error") && reply["error"].is_string())
        return printable(reply["error"].get<std::string>());
    return "the request was refused";
}

std::string requestPath(std::string_view target) {
    // The query is cut before decoding, so an escaped "%3F" becomes a "?" within the path instead
    // of ending it.
    target = target.substr(0, target.find_first_of("?#"));
    std::string path;
    for (std::size_t index = 0; index < target.size(); ++index) {
        // -1 marks a missing or wrong digit, and the "%" is then kept as it stands, where a form
        // body would be refused. Decoding happens once: "%2541" becomes "%41", not "A".
        const int high = index + 2 < target.size() ? hexValue(target[index + 1]) : -1;
        const int low = high >= 0 ? hexValue(target[index + 2]) : -1;
        if (target[index] == '%' && low >= 0) {
            path += static_cast<char>(high * 16 + low);
            index += 2;
        } else {
            path += target[index];
        }
    }
    return path;
}

bool malformed(const beast::error_code& error) {
    // Any parser error would do to obtain the category; bad_target is just one of them. The two
    // excluded codes share that category but mean that the stream ended, before a message or
    // within one.
    return error && &error.category() == &http::make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

std::optional<Refusal> headRefusal(const RequestHead& request, boost::optional<std::uint64_t> length) {
    const bool hasLength = request.count(http::field::content_length) > 0;
    const bool hasTransfer = request.count(http::field::transfer_encoding) > 0;
    if (request.target().size() > kLongestTarget)
        return Refusal{http::status::uri_too_long, "the request line is too long"};
    // Two lengths are refused even when they agree. The checks on framing come before those on
    // content, so a doubtful end of the body is the reason given first.
    if (request.count(http::field::content_length) > 1)
        return Refusal{http::status::bad_request, "the request has two Content-Length headers"};
    if (hasLength && hasTransfer)
        return Refusal{http::status::bad_request,
                       "the request has both a Content-Length and a Transfer-Encoding"};
    // The value must be "chunked" alone, in any letter case; a list such as "gzip, chunked" is
    // refused.
    if (hasTransfer && (request.count(http::field::transfer_encoding) > 1 ||
                        !beast::iequals(request[http::field::transfer_encoding], "chunked")))
        return Refusal{http::status::bad_request, "the request's Transfer-Encoding is not chunked"};
    const auto coding = BodyDecoder::codingNamed(request[http::field::content_encoding]);
    if (!coding || request.count(http::field::content_encoding) > 1)
        return Refusal{http::status::unsupported_media_type, "the body's encoding is not known"};
    // The limit is 2 << 20, or 2,097,152 bytes, and a body of exactly that size passes. A
    // compressed body's length says nothing about its decoded size, and a chunked one announces
    // none, so neither is refused here.
    if (*coding == BodyDecoder::Coding::Identity && length && *length > kLargestBody)
        return Refusal{http::status::payload_too_large, "the body is over 2 MB"};
    if (request[http::field::content_type].starts_with("multipart/form-data"))
        return Refusal{http::status::bad_request, "the body is not a form"};
    return std::nullopt;
}

Refusal parseRefusal(const beast::error_code& error, const RequestHead& request) {
    const bool hasLength = request.count(http::field::content_length) > 0;
    const bool hasTransfer = request.count(http::field::transfer_encoding) > 0;
    if (error == http::error::body_limit)
        return {http::status::payload_too_large, "the body is over 2 MB"};
    // The parser's code alone is ambiguous, so the fields already stored decide. A bad
    // Content-Length after a stored one means a second header; after a stored Transfer-Encoding it
    // means both kinds were sent. These cases must precede the plain ones below, which would
    // otherwise catch them.
    if (error == http::error::multiple_content_length ||
        (error == http::error::bad_content_length && hasLength))
        return {http::status::bad_request, "the request has two Content-Length headers"};
    if ((error == http::error::bad_content_length && hasTransfer) ||
        (error == http::error::bad_transfer_encoding && hasLength))
        return {http::status::bad_request, "the request has both a Content-Length and a Transfer-Encoding"};
    if (error == http::error::bad_content_length)
        return {http::status::bad_request, "the request's Content-Length is not a length"};
    if (error == http::error::bad_transfer_encoding)
        return {http::status::bad_request, "the request's Transfer-Encoding is not chunked"};
    if (error == http::error::buffer_overflow)
        return {http::status::bad_request, "the body's chunk framing is over 64 KB"};
    return {http::status::bad_request, "the request is malformed"};
}

} // namespace standins

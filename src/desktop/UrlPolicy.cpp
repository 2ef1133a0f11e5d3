/*
 * Splits an address with libcurl's URL parser and decides from its scheme and host whether the
 * game may use it. https passes with any host, http only with a loopback host, and the rest gets a
 * sentence saying why not.
 */
#include "desktop/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace desktop {

namespace {

struct FreeUrl {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct FreeText {
    void operator()(char* text) const { curl_free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

// libcurl allocates the text it hands out, so it is owned by a Text that gives it back with
// curl_free. A missing part comes back as null.
Text part(CURLU* url, CURLUPart which) {
    char* value = nullptr;
    if (curl_url_get(url, which, &value, 0) != CURLUE_OK)
        return nullptr;
    return Text(value);
}

} // namespace

bool isLoopbackHost(std::string_view host) {
    std::string text(host);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "localhost" || text == "[::1]")
        return true;
    // Only a dotted quad counts: inet_pton refuses the short forms that could hide another address.
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::optional<std::string> refusalReason(std::string_view url) {
    std::unique_ptr<CURLU, FreeUrl> parsed(curl_url());
    // A string_view need not end in a zero, which libcurl's C string must.
    const std::string text(url);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return "not a web address: " + text;
    const Text scheme = part(parsed.get(), CURLUPART_SCHEME);
    const Text host = part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host)
        return "not a web address: " + text;
    const std::string_view schemeName = scheme.get();
    if (schemeName == "https")
        return std::nullopt;
    if (schemeName != "http")
        return "only http and https are spoken, not " + std::string(schemeName);
    if (!isLoopbackHost(host.get()))
        return "plain http is only for this machine; use https for " + std::string(host.get());
    return std::nullopt;
}

} // namespace desktop

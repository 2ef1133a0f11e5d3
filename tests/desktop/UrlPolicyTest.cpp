/*
 * Checks which addresses the game may contact: https to any host, plain http only to this machine,
 * and nothing else.
 */
#include "desktop/UrlPolicy.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(UrlPolicy, HttpsAnywherePlainHttpOnlyToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://zibu.example.com/zibu/php_files/dev/syncDB.php", true},
        {"https://203.0.113.9:8443/", true},
        {"http://127.0.0.1:8080/zibu", true},
        {"http://127.200.3.4/", true},
        {"http://localhost:9000/", true},
        {"HTTP://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://[::ffff:8.8.8.8]/", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1:8080/zibu", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(!refusalReason(url), allowed) << url << ": " << refusalReason(url).value_or("allowed");
}

} // namespace
} // namespace desktop

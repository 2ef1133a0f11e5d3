// HTTPS for the server tests: a certificate for 127.0.0.1 that signs itself, and one exchange written out
// by hand over TLS, as a client that trusts any certificate would send it.
#pragma once

#include "standins/server/Loopback.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace standins::raw {

inline void writeLoopbackCertificate(const std::filesystem::path& certificate,
                                     const std::filesystem::path& key) {
    EVP_PKEY* pair = EVP_EC_gen("P-256");
    X509* signed_ = X509_new();
    X509_set_version(signed_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(signed_), 1);
    X509_gmtime_adj(X509_getm_notBefore(signed_), -60);
    X509_gmtime_adj(X509_getm_notAfter(signed_), 3600);
    X509_set_pubkey(signed_, pair);
    X509_NAME* name = X509_get_subject_name(signed_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(signed_, name);
    X509_sign(signed_, pair, EVP_sha256());
    FILE* out = std::fopen(certificate.c_str(), "w");
    PEM_write_X509(out, signed_);
    std::fclose(out);
    out = std::fopen(key.c_str(), "w");
    PEM_write_PrivateKey(out, pair, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(signed_);
    EVP_PKEY_free(pair);
}

/// One exchange over TLS on a connection of its own; empty when the handshake or the reply does not come
/// within the time.
inline std::string secureExchange(int port, const std::string& request,
                                  std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const int connection = connectOnLoopback(port);
    if (connection < 0)
        return {};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(within);
    const timeval wait{.tv_sec = seconds.count(),
                       .tv_usec =
                           std::chrono::duration_cast<std::chrono::microseconds>(within - seconds).count()};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL* session = SSL_new(context);
    SSL_set_fd(session, connection);
    std::string answer;
    if (SSL_connect(session) == 1 &&
        SSL_write(session, request.data(), static_cast<int>(request.size())) > 0) {
        char buffer[4096];
        for (int got = 0; (got = SSL_read(session, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(got));
    }
    SSL_free(session);
    SSL_CTX_free(context);
    close(connection);
    return answer;
}

} // namespace standins::raw

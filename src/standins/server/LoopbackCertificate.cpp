/*
 * Builds a short-lived P-256 certificate in memory, signs it with its own key and writes both out
 * as PEM. The fields and extensions are all set before the signature, which covers them.
 */
#include "standins/server/LoopbackCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <utility>

namespace standins {

namespace {

// When the file cannot be opened, nothing is written and the caller is not told.
void writePem(const std::filesystem::path& file, auto write) {
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
        return;
    write(out);
    std::fclose(out);
}

} // namespace

void writeLoopbackCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key) {
    EVP_PKEY* pair = EVP_EC_gen("P-256");
    X509* signed_ = X509_new();
    // Versions count from zero: 2 means X.509 v3, the one that allows extensions.
    X509_set_version(signed_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(signed_), 1);
    // The start lies 60 seconds back, so a clock slightly behind still accepts the certificate.
    X509_gmtime_adj(X509_getm_notBefore(signed_), -60);
    X509_gmtime_adj(X509_getm_notAfter(signed_), 24 * 3600);
    X509_set_pubkey(signed_, pair);
    X509_NAME* name = X509_get_subject_name(signed_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Subject and issuer are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(signed_, name);
    // A client that checks names and authorities, as the game does, finds both.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, signed_, signed_, nullptr, nullptr, 0);
    for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                    std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
        // The certificate takes a copy of the extension, so this one is freed in each round.
        X509_add_ext(signed_, extension, -1);
        X509_EXTENSION_free(extension);
    }
    X509_sign(signed_, pair, EVP_sha256());
    writePem(certificate, [&](FILE* out) { PEM_write_X509(out, signed_); });
    // With no cipher given, the key is written unencrypted and loads without a passphrase.
    writePem(key, [&](FILE* out) { PEM_write_PrivateKey(out, pair, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(signed_);
    EVP_PKEY_free(pair);
}

} // namespace standins

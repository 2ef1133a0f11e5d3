// A certificate for 127.0.0.1 that signs itself, for a server on this machine that speaks HTTPS: the
// tests' and the load bench's. A client trusts it by taking the certificate as its own authority.
#pragma once

#include <filesystem>

namespace standins {

/// Writes the certificate and its key as PEM files; valid from a minute ago for a day.
void writeLoopbackCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key);

} // namespace standins

// A request body decoded as it arrives, in pieces of bounded size: every byte it would hold once decoded
// counts against its limit, so a small body that inflates to gigabytes is refused after its first
// megabytes, not once it has filled the memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace standins {

class BodyDecoder {
public:
    enum class Coding { Identity, Gzip, Deflate };
    enum class Outcome { Fine, TooLarge, Broken };

    /// The coding a Content-Encoding header names (none, or blank, is the identity); empty when it is not
    /// one the server knows.
    static std::optional<Coding> codingNamed(std::string_view header);

    BodyDecoder(Coding coding, std::size_t limit);
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    /// Takes the next piece as it came over the wire.
    Outcome feed(std::string_view piece);
    /// After the last piece: Broken when a compressed body stopped before its end.
    Outcome finish();
    std::string take() { return std::move(decoded_); }

private:
    struct Inflater;

    std::size_t limit_;
    std::string decoded_;
    std::unique_ptr<Inflater> inflater_;
};

} // namespace standins

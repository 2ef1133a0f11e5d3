// A reply read beside the game, off its thread: the reading touches nothing but its own copy of the reply,
// and the game takes what it found a fixed number of steps after the reply came, however long the reading
// took, waiting for it if need be, so that a run on virtual time takes it at the same step every time.
// A reading that is dropped runs out on its own, and what it found is thrown away.
#pragma once

#include <cstdint>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace game {

template <typename Result>
class ReadBeside {
public:
    using Read = Result (*)(const std::string& body);

    /// The steps from a reply to the taking of what was read in it: about an eighth of a second, several
    /// times what reading a thousand friends takes, so that the game seldom waits for it.
    static constexpr std::uint64_t kSteps = 8;

    /// Starts reading `body` at step `now`; false, and nothing started, when no thread could be had.
    bool start(Read read, std::string body, std::uint64_t now) {
        std::packaged_task<Result(const std::string&)> reading(read);
        std::future<Result> result = reading.get_future();
        try {
            std::thread(std::move(reading), std::move(body)).detach();
        } catch (const std::system_error&) {
            return false;
        }
        result_ = std::move(result);
        startedAt_ = now;
        return true;
    }

    bool reading() const { return result_.valid(); }
    /// Whether a reading under way is to be taken at step `now`.
    bool due(std::uint64_t now) const { return reading() && now >= startedAt_ + kSteps; }

    /// What the reading found, waited for; none when it failed, having run out of memory.
    std::optional<Result> take() {
        try {
            return result_.get();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    void drop() { result_ = {}; }

private:
    std::future<Result> result_;
    std::uint64_t startedAt_ = 0;
};

} // namespace game

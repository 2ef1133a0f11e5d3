// A reply read beside the game, off its thread: the reading touches nothing but its own copy of the reply,
// and the game takes what it found a fixed number of steps after the reply came, however long the reading
// took, waiting for it if need be, so that a run on virtual time takes it at the same step every time.
// A reading that is dropped is not waited for; it runs out on its own, and what it found is thrown away.
// Only the end of the reading's owner waits for whatever is still running, so that no reading outlives
// what it reads with.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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
        drop();
        try {
            result_ = std::async(std::launch::async, read, std::move(body));
        } catch (const std::system_error&) {
            return false;
        }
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

    void drop() {
        std::erase_if(dropped_, [](const std::future<Result>& each) {
            return each.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        if (result_.valid())
            dropped_.push_back(std::move(result_));
    }

private:
    std::future<Result> result_;
    /// Readings dropped while they ran, which the owner's end waits for.
    std::vector<std::future<Result>> dropped_;
    std::uint64_t startedAt_ = 0;
};

} // namespace game

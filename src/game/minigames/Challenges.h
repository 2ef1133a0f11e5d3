// The challenges of the four minigames: every run carries one, drawn from its game's rows, such as "pop 20
// bricks" or "collect 10 coins without taking a coin first". A row names one or two of the nine counters
// that the games raise and the target each must reach; a target of 0 forbids that event for the run.
//
// Targets are matched exactly: a counter that jumps over its target (coins grow by 5 for a diamond) never
// meets it, so the wording of the coin challenges says "exactly".
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace game {

/// The nine things a challenge counts. What raises each one differs from game to game.
enum class ChallengeCounter { enemy1, enemy2, enemy3, coin, combo, smallBrick, bigBrick, diamond, powerup };

inline constexpr int kChallengeCounters = 9;

/// The counter's name as the games and the texts use it, such as "smallBrick".
std::string_view counterName(ChallengeCounter counter);

enum class Difficulty { easy, hard };

struct ChallengeRequirement {
    ChallengeCounter counter;
    /// The exact value to reach, or 0: the event must never happen.
    int target;
};

struct ChallengeRow {
    /// The row's place in its game's list, from 1.
    int number;
    Difficulty difficulty;
    /// One positive target, alone or with one target of 0; the second is unused when `count` is 1.
    std::array<ChallengeRequirement, 2> required;
    int count;
    /// The text key of the sentence on the challenge panel.
    std::string_view textKey;

    std::span<const ChallengeRequirement> requirements() const {
        return {required.data(), std::size_t(count)};
    }
    /// The coins paid on top of the run's when the challenge is met: 20 for an easy row, 50 for a hard one.
    int reward() const { return difficulty == Difficulty::easy ? 20 : 50; }
};

/// How far a run has come with its challenge.
enum class ChallengeState { open, complete, failed };

/// The nine counters of one run, all 0 at its start.
class ChallengeProgress {
public:
    int operator[](ChallengeCounter counter) const { return counts_[std::size_t(counter)]; }
    /// One event: the counter grows by 1, and a diamond first adds five to the coins.
    void addEvent(ChallengeCounter counter);
    void reset() { counts_ = {}; }

private:
    std::array<int, kChallengeCounters> counts_{};
};

class Challenges {
public:
    static constexpr int kGames = 4;

    /// The rows of minigame 1 to 4 (15, 14, 16 and 15 of them); none for another number.
    static std::span<const ChallengeRow> forGame(int minigameNum);
    /// Every game's rows together.
    static int total();

    /// A forbidden event fails the challenge; otherwise it completes once every positive target is met
    /// exactly. A challenge that completed or failed stays so: the caller stops asking.
    static ChallengeState check(const ChallengeRow& row, const ChallengeProgress& progress);
};

} // namespace game

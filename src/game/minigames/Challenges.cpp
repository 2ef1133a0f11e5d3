/*
 * Holds the challenge tables of the four minigames and judges a run against its row. forGame hands
 * out a game's rows, addEvent raises the run's counters, and check compares those counters with
 * the row's targets. check keeps no memory of earlier answers, so it has to be asked after each
 * event: a counter that moves past its target between two checks is never seen as met.
 */
#include "game/minigames/Challenges.h"

namespace game {
namespace {

using enum ChallengeCounter;
using enum Difficulty;

// Fills both slots with the same requirement but sets the count to 1, so requirements() yields
// just the first. For example, twentyBricks becomes {smallBrick, 20} twice with count 1.
constexpr ChallengeRow one(int number, Difficulty difficulty, ChallengeCounter counter, int target,
                           std::string_view key) {
    return {number, difficulty, {{{counter, target}, {counter, target}}}, 1, key};
}

// The order of the two requirements does not matter to check. At least one target must be
// positive: a row of two zeros would be complete before anything happened.
constexpr ChallengeRow two(int number, Difficulty difficulty, ChallengeRequirement first,
                           ChallengeRequirement second, std::string_view key) {
    return {number, difficulty, {{first, second}}, 2, key};
}

// Game 1: the float and its balls, under the birds.
constexpr std::array kGame1{
    one(1, easy, smallBrick, 20, "twentyBricks"),
    two(2, easy, {smallBrick, 10}, {coin, 0}, "tenBricksNoCoins"),
    one(3, easy, enemy1, 5, "hitFiveBird"),
    one(4, easy, enemy3, 3, "eatThreeShits"),
    one(5, easy, combo, 3, "threeCombos"),
    one(6, easy, bigBrick, 2, "destroyTwoBigBrick"),
    one(7, easy, powerup, 2, "getTwoPowerUps"),
    one(8, easy, diamond, 2, "getTwoDiamonds"),
    one(9, easy, coin, 20, "twentyCoins"),
    two(10, hard, {enemy1, 0}, {coin, 20}, "twentyCoinsNoBirds"),
    two(11, hard, {enemy1, 10}, {enemy3, 0}, "hitTenBirdsNoShits"),
    one(12, hard, combo, 10, "tenCombos"),
    one(13, hard, enemy3, 10, "tenShits"),
    one(14, hard, bigBrick, 5, "destroyFiveBigBrick"),
    one(15, hard, coin, 50, "fiftyCoins"),
};

// Game 2: the submarine among bubbles, fish, bombs and rockets.
constexpr std::array kGame2{
    one(1, easy, smallBrick, 30, "thirtyBubbles"),
    two(2, easy, {smallBrick, 0}, {coin, 10}, "tenCoinsNoBubbles"),
    one(3, easy, coin, 20, "twentyCoins"),
    one(4, easy, enemy1, 2, "twoFishWithPowerUp"),
    one(5, easy, enemy2, 2, "twoBombsWithPowerUp"),
    one(6, easy, enemy3, 2, "twoRocketsWithPowerUp"),
    one(7, easy, powerup, 2, "twoPowerUps"),
    one(8, easy, diamond, 2, "getTwoDiamonds"),
    two(9, hard, {smallBrick, 50}, {coin, 0}, "fiftyBubblesNoCoins"),
    one(10, hard, smallBrick, 100, "aHundredBubbles"),
    one(11, hard, enemy1, 5, "fiveFishWithPowerUp"),
    one(12, hard, enemy2, 5, "fiveBombsWithPowerUp"),
    one(13, hard, enemy3, 5, "fiveRocketWithPowerUp"),
    one(14, hard, coin, 50, "fiftyCoins"),
};

// Game 3: the ship in the lava cave, with its stones, dragons and flies.
constexpr std::array kGame3{
    one(1, easy, smallBrick, 30, "thirtyBricks"),
    two(2, easy, {enemy2, 2}, {enemy3, 0}, "awakeTwoWithoutDestroying"),
    one(3, easy, bigBrick, 3, "threeBigBricks"),
    one(4, easy, coin, 20, "twentyCoins"),
    one(5, easy, enemy1, 30, "thirtyHitsDragon"),
    one(6, easy, combo, 5, "fiveCombos"),
    one(7, easy, powerup, 2, "twoPowerUp"),
    one(8, easy, diamond, 2, "getTwoDiamonds"),
    one(9, easy, enemy3, 5, "fiveSmallEnemy"),
    one(10, hard, smallBrick, 100, "aHundredBricks"),
    one(11, hard, combo, 15, "15combos"),
    one(12, hard, bigBrick, 8, "eightBigBricks"),
    two(13, hard, {coin, 30}, {bigBrick, 0}, "thirtyCoinsNoBigBricks"),
    one(14, hard, enemy3, 10, "tenSmallEnemy"),
    one(15, hard, coin, 50, "fiftyCoins"),
    one(16, hard, enemy1, 100, "aHundredHitsDragon"),
};

// Game 4: the columns of coloured balls, with chests and mines.
constexpr std::array kGame4{
    one(1, easy, combo, 5, "clng_minigame4_combo5"),
    one(2, easy, smallBrick, 20, "clng_minigame4_ball20"),
    one(3, easy, coin, 20, "clng_minigame4_coin20"),
    one(4, easy, powerup, 2, "clng_minigame4_powerup2"),
    one(5, easy, diamond, 2, "clng_minigame4_diamond2"),
    one(6, easy, bigBrick, 2, "clng_minigame4_chest2"),
    one(7, easy, enemy1, 5, "clng_minigame4_mine5"),
    two(8, easy, {smallBrick, 30}, {enemy1, 0}, "clng_minigame4_ball30_mine0"),
    one(9, hard, combo, 15, "clng_minigame4_combo15"),
    one(10, hard, smallBrick, 100, "clng_minigame4_ball100"),
    one(11, hard, coin, 50, "clng_minigame4_coin50"),
    two(12, hard, {coin, 20}, {enemy1, 0}, "clng_minigame4_coin20_mine0"),
    one(13, hard, bigBrick, 5, "clng_minigame4_chest5"),
    one(14, hard, enemy1, 15, "clng_minigame4_mine15"),
    two(15, hard, {smallBrick, 30}, {coin, 0}, "clng_minigame4_ball30_coin0"),
};

// Enough to skip a coin target: a run at 18 coins that takes a diamond goes to 23 and can no
// longer meet a target of 20.
constexpr int kDiamondCoins = 5;

} // namespace

// The views point at string literals and stay valid for the whole program. The switch has no
// default, so a compiler that warns about unhandled enumerators will point here when a counter is
// added; a value outside the enum gives an empty view.
std::string_view counterName(ChallengeCounter counter) {
    switch (counter) {
    case enemy1: return "enemy1";
    case enemy2: return "enemy2";
    case enemy3: return "enemy3";
    case coin: return "coin";
    case combo: return "combo";
    case smallBrick: return "smallBrick";
    case bigBrick: return "bigBrick";
    case diamond: return "diamond";
    case powerup: return "powerup";
    }
    return {};
}

void ChallengeProgress::addEvent(ChallengeCounter counter) {
    // One diamond moves two counters, so it also breaks a row that forbids coins: with
    // tenBricksNoCoins the coins go from 0 to 5 and check answers failed.
    if (counter == diamond)
        counts_[std::size_t(coin)] += kDiamondCoins;
    ++counts_[std::size_t(counter)];
}

// The spans look into constant tables that live as long as the program, so callers may keep them.
// The default case gives an empty span, which a caller must rule out before picking a row. A
// further game needs a case here and a term in total().
std::span<const ChallengeRow> Challenges::forGame(int minigameNum) {
    switch (minigameNum) {
    case 1: return kGame1;
    case 2: return kGame2;
    case 3: return kGame3;
    case 4: return kGame4;
    default: return {};
    }
}

// 15 + 14 + 16 + 15 = 60 rows. The sizes come from the arrays, so an added row is counted by
// itself, but its number is typed by hand.
int Challenges::total() {
    return int(kGame1.size() + kGame2.size() + kGame3.size() + kGame4.size());
}

// Take tenBricksNoCoins: 10 bricks and 0 coins is complete, 4 bricks and 0 coins is open, and 10
// bricks with 1 coin is failed. At 11 bricks and 0 coins the answer is open again, which is why
// the caller must hold on to a completed result.
ChallengeState Challenges::check(const ChallengeRow& row, const ChallengeProgress& progress) {
    bool failed = false;
    bool met = true;
    for (const auto& [counter, target] : row.requirements()) {
        const int reached = progress[counter];
        if (target == 0 && reached > 0)
            failed = true;
        // Covers forbidden events too: any count above 0 differs from a target of 0, so a failed
        // row can never also be met.
        if (reached != target)
            met = false;
    }
    if (met)
        return ChallengeState::complete;
    return failed ? ChallengeState::failed : ChallengeState::open;
}

} // namespace game

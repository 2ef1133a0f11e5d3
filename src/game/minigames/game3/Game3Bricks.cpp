/*
 * Turns hits on the cave's bricks into squashes, points, sounds and, for the big stone, a prize.
 * In the two kinds that break, onHit() lowers numHits and starts a short squash, and isHitten is
 * set only when that squash ends. From then on step() runs the burst frame by frame and parks the
 * object once the shards are done. The hit count is refilled in parked(), not in reset(), which
 * restores only the look. The metal brick keeps no count and just plays a sound.
 */
#include "game/minigames/game3/Game3Bricks.h"

#include "game/minigames/MiniGameScene.h"
#include "game/minigames/runner/LevelRunner.h"

#include <algorithm>

namespace game::game3 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr float kBrickSide = 32;
constexpr float kShardSide = 16;
constexpr float kStoneSide = 64;
// A struck brick jumps to this scale and the squash brings it back to 1; a stone of side 64 shows
// for a moment at about 74.
constexpr float kHitSwell = 1.15f;
constexpr auto kSquash = 30ms;
constexpr int kBrickPoints = 5;
constexpr int kComboPoints = 25;
constexpr int kStonePoints = 10;
/// What a big bullet, or the ship's crash, takes from a stone.
constexpr int kBigBulletDamage = 5;
// The explosion grows from 0.7 to 3 times its side of 64, so from about 45 to 192, while it fades
// out.
constexpr float kExplosionStart = 0.7f;
constexpr float kExplosionEnd = 3;
constexpr auto kExplosion = 400ms;

// Any name other than kBigBullet counts as a single hit. A stone with 10 hits breaks after ten
// small bullets, two big ones, or one big and five small.
int damage(std::string_view hitter) {
    return hitter == kBigBullet ? kBigBulletDamage : 1;
}

/// The prize of a broken stone, by a draw from 1 to 10.
const char* prizeFor(int draw) {
    // Of ten equally likely draws, one gives a fly, five (2 to 6) a coin, two (7 and 8) a power-up
    // and two (9 and 10) a diamond.
    if (draw == 1)
        return "smallEnemy";
    if (draw <= 6)
        return "coin";
    if (draw <= 8)
        return "powerup";
    return "diamond";
}

} // namespace

SmallBrick::SmallBrick(engine::Runtime& runtime, Game3Field& field, const std::string& brickColor)
    : Game3Object(runtime, field, kName, brickColor) {
    const auto picture = field.gameFrame("block_" + brickColor);
    for (int i = 0; i < 4; ++i)
        burst_.add(addImage(picture, kShardSide, kShardSide));
    brick_ = addImage(picture, kBrickSide, kBrickSide);
    makeObstacleBody(engine::Shape::box(kBrickSide, kBrickSide));
    numHits = kHits;
    reset();
}

void SmallBrick::reset() {
    brick_->isVisible = true;
    burst_.reset(1);
}

void SmallBrick::parked() {
    numHits = kHits;
    isRecenltyHitten = false;
}

void SmallBrick::onHit(std::string_view hitter) {
    // Hits that land during the squash are dropped, so two bullets arriving together count once.
    // After the last hit isRecenltyHitten stays set until parked() clears it, so a broken brick
    // cannot score again.
    if (!isOnScreen || isHitten || isRecenltyHitten)
        return;
    isRecenltyHitten = true;
    numHits = hitter == kBigBullet ? 0 : numHits - 1;
    setScale(kHitSwell);
    tweener.cancel();
    // The outcome waits for the end of the squash. With 1 hit left the brick merely unlocks; with
    // 0 it is hidden, its body is switched off and the score is paid.
    tweener = tween({.scale = 1}, kSquash, Ease::OutBack).then([this] {
        if (numHits >= 1) {
            isRecenltyHitten = false;
            return;
        }
        isHitten = true;
        brick_->isVisible = false;
        body.setActive(false);
        destroyed();
    });
}

void SmallBrick::destroyed() {
    auto& bar = field_.topBar();
    bar.addPoints(kBrickPoints);
    bar.addChallengeEvent(ChallengeCounter::smallBrick);
    field_.playSound("bubble");
    // A brick without a group never pays a combo. Otherwise the piece is struck off its group, and
    // a count still above 0 ends here. Clearing a group of four pays 4 * 5 + 25 = 45 points in
    // all.
    if (!group || field_.levels().breakGroupPiece(level, *group) > 0)
        return;
    field_.playSound("combo");
    bar.addPoints(kComboPoints);
    bar.addChallengeEvent(ChallengeCounter::combo);
    field_.showCombo(toStage({0, 0}));
}

void SmallBrick::step() {
    // Idle until the brick is broken, then waits while burst_.step() answers true. The picture is
    // shown again only after deactivate(), ready for the next placement.
    if (!isHitten || burst_.step())
        return;
    deactivate();
    brick_->isVisible = true;
    isHitten = false;
}

SolidBrick::SolidBrick(engine::Runtime& runtime, Game3Field& field) : Game3Object(runtime, field, kName) {
    addImage(field.gameFrame("solid_block"), kBrickSide, kBrickSide);
    makeObstacleBody(engine::Shape::box(kBrickSide, kBrickSide));
}

void SolidBrick::onHit(std::string_view /*hitter*/) {
    field_.playSound("metalhit");
}

BigBrick::BigBrick(engine::Runtime& runtime, Game3Field& field) : Game3Object(runtime, field, kName) {
    const auto star = field.gameFrame("explosion_star");
    for (int i = 0; i < 4; ++i)
        burst_.add(addImage(star, kBrickSide, kBrickSide));
    stone_ = addImage(field.gameFrame("stone"), kStoneSide, kStoneSide);
    lava_ = addImage(field.gameFrame("stone_lava"), kStoneSide, kStoneSide);
    explosion_ = addImage(field.gameFrame("explosion"), kStoneSide, kStoneSide);
    makeObstacleBody(engine::Shape::box(kStoneSide, kStoneSide));
    numHits = kHits;
    reset();
}

void BigBrick::reset() {
    burst_.reset(1);
    // Cancelled first, since a fade or growth still running would overwrite the scale and alpha
    // set below.
    explosion_->cancelTweens();
    explosion_->setScale(kExplosionStart);
    explosion_->alpha = 0;
    lava_->isVisible = true;
    lava_->alpha = 0;
    stone_->isVisible = true;
}

void BigBrick::parked() {
    numHits = kHits;
    isRecenltyHitten = false;
    // An explosion cut short by parking must not show on the stone's next placement.
    explosion_->cancelTweens();
    explosion_->alpha = 0;
}

float BigBrick::glow() const {
    return lava_->alpha;
}

void BigBrick::onHit(std::string_view hitter) {
    if (!isOnScreen || isHitten || isRecenltyHitten)
        return;
    isRecenltyHitten = true;
    numHits -= damage(hitter);
    // The glow follows the damage: 9 hits left give 0.1, 5 give 0.5 and 0 gives 1. A big bullet on
    // the last hit leaves -4, which would give 1.4, hence the cap.
    lava_->alpha = std::min(1.f, 1 - 0.1f * float(numHits));
    setScale(kHitSwell);
    tweener.cancel();
    // Decided once and captured by value, so the sound, the break-up and the end of the squash all
    // follow the same outcome.
    const bool broken = numHits < 1;
    if (broken)
        breakUp();
    else
        field_.playSound("stonehit");
    tweener = tween({.scale = 1}, kSquash, Ease::OutBack).then([this, broken] {
        if (!broken) {
            isRecenltyHitten = false;
            return;
        }
        isHitten = true;
        stone_->isVisible = false;
        lava_->isVisible = false;
        body.setActive(false);
    });
}

// Runs at the moment of the last hit, before the squash ends and isHitten is set, so points,
// explosion and prize do not wait for the shards.
void BigBrick::breakUp() {
    field_.playSound("bigbrickbreak");
    field_.topBar().addPoints(kStonePoints);
    field_.topBar().addChallengeEvent(ChallengeCounter::bigBrick);
    explosion_->alpha = 1;
    explosion_->tween({.alpha = 0}, kExplosion, Ease::InOutQuad);
    // The stone may be parked by its burst first and placed again by then: only this placement parks.
    explosion_->tween({.scale = kExplosionEnd}, kExplosion, Ease::OutQuint)
        .then([this, placed = placement()] {
            if (placement() == placed)
                deactivate();
        });
    leavePrize();
}

void BigBrick::leavePrize() {
    const char* prize = prizeFor(field_.randomInt(1, 10));
    // The prize is drawn now but created after kContactDelay, at the place the stone has by then.
    // The captured pointer is to a string literal, so it outlives the wait. rowOffset is taken off
    // y to turn a field position into a row position, and createObjectFromRow() may answer null.
    field_.levels().later(*this, LevelRunner::kContactDelay, [this, prize](RunnerObject& stone) {
        auto* placed = field_.levels().createObjectFromRow(
            {.x = stone.x, .y = stone.y - field_.levels().rules().rowOffset, .kind = prize});
        if (placed)
            placed->onScreen();
    });
}

void BigBrick::step() {
    if (!isHitten || burst_.step())
        return;
    deactivate();
    stone_->isVisible = true;
    isHitten = false;
}

} // namespace game::game3

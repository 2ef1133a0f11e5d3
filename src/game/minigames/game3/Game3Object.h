// What every scrolling thing of the lava cave shares: the field it plays on (the top bar, the sounds, the
// pictures, the runner, the ship), its hit, its sensor body, and the phase that swings once a frame for
// the kinds that pulse or bob.
#pragma once

#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "game/minigames/runner/RunnerObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class LevelRunner;
class MiniGameHud;
} // namespace game

namespace engine {
class PhysicsWorld;
}

namespace game::game3 {

/// What the lava cave's objects use of their scene.
class Game3Field {
public:
    virtual ~Game3Field() = default;

    virtual MiniGameHud& topBar() const = 0;
    /// A sound of the minigames' group.
    virtual void playSound(std::string_view id) const = 0;
    /// A frame of the game's own sheet, or of the sheet the minigames share.
    virtual engine::Picture gameFrame(std::string_view name) const = 0;
    virtual engine::Picture commonFrame(std::string_view name) const = 0;
    virtual LevelRunner& levels() = 0;
    virtual engine::PhysicsWorld& physics() = 0;
    /// Where the ship is, in the field's coordinates.
    virtual engine::Point shipPosition() const = 0;
    /// The combo badge where a cleared group's last brick was, given in stage points.
    virtual void showCombo(engine::Point stagePoint) = 0;
    virtual int randomInt(int low, int high) const = 0;
};

/// What hits an obstacle: a bullet's name. The ship's crash counts as a big bullet.
inline constexpr std::string_view kSmallBullet = "smallbullet";
inline constexpr std::string_view kBigBullet = "bigbullet";

/// Collision bits of the lava cave.
namespace game3bits {
inline constexpr std::uint16_t kAdvisor = 1;
inline constexpr std::uint16_t kExit = 2;
inline constexpr std::uint16_t kEntry = 4;
inline constexpr std::uint16_t kShip = 8;
inline constexpr std::uint16_t kBullets = 16;
inline constexpr std::uint16_t kObstacles = 32;
inline constexpr std::uint16_t kPickups = 64;
} // namespace game3bits

/// A phase that grows by `step` a frame and starts again at 0 once above 4.02; answers the angle it had
/// before the step (the phase times a quarter turn).
float advancePhase(float& phase, float step);

class Game3Object : public RunnerObject {
public:
    Game3Object(engine::Runtime& runtime, Game3Field& field, std::string kind, std::string color = {});

    /// Obstacles are hit by bullets and by the ship's crash, with the hitter's name; pickups by the ship.
    virtual void onHit(std::string_view /*hitter*/) {}
    bool isObstacle() const { return obstacle_; }

    /// "bullet" for the ship's shots, which keep their own speed; empty for the things that scroll.
    std::string genre;
    /// A hit is being shown; further hits wait (the bricks).
    bool isRecenltyHitten = false;
    /// A running squash.
    engine::TweenHandle tweener;

protected:
    /// Its body: a kinematic sensor among the obstacles or the pickups.
    void makeObstacleBody(const engine::Shape& shape);
    void makePickupBody(const engine::Shape& shape);
    engine::Image& addImage(const engine::Picture& picture, float width, float height);

    Game3Field& field_;

private:
    bool obstacle_ = false;
};

} // namespace game::game3

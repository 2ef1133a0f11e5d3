// The dangers of the sea: bombs, fish and the rockets that come announced by a warning sign. Each ends the
// run when it touches the submarine without a shield; against the shield it blows up for score.
#pragma once

#include "game/minigames/Challenges.h"
#include "game/minigames/game2/SeaObject.h"
#include "game/minigames/runner/Particles.h"

namespace game::game2 {

/// What a bomb, a fish and a rocket share: a hit that swells, blows the picture away and bursts.
class SeaHazard : public SeaObject {
public:
    using SeaObject::SeaObject;
    void onHit() override;

protected:
    /// The pictures that vanish at the hit.
    virtual void hidePicture() = 0;
    /// The burst is over.
    virtual void burstEnded() { deactivate(); }
    /// The hazard's own counter and what it shows besides the burst.
    virtual ChallengeCounter counter() const = 0;
    virtual void explode() {}
    void stepBurst();

    Burst burst_;
};

/// A hazard that blows up in a flash of fire.
class ExplodingHazard : public SeaHazard {
public:
    using SeaHazard::SeaHazard;

protected:
    void buildExplosion();
    void resetExplosion();
    void explode() override;

    engine::Handle<engine::Image> explosion_;
};

class SeaBomb : public ExplodingHazard {
public:
    static constexpr float kRadius = 36;
    SeaBomb(engine::Runtime& runtime, Game2Scene& scene);
    void reset() override;

protected:
    void step() override;
    void hidePicture() override;
    ChallengeCounter counter() const override { return ChallengeCounter::enemy2; }

private:
    engine::Handle<engine::Image> bomb_;
};

/// Swims up and down about its row as it comes, and breathes.
class SeaFish : public SeaHazard {
public:
    static constexpr float kRadius = 26;
    /// How far below its row a fish swims.
    static constexpr float kSwimDepth = 64;
    SeaFish(engine::Runtime& runtime, Game2Scene& scene);
    void reset() override;

protected:
    void step() override;
    void hidePicture() override;
    void burstEnded() override;
    ChallengeCounter counter() const override { return ChallengeCounter::enemy1; }

private:
    engine::Handle<engine::Image> fish_;
    engine::Handle<engine::Image> fin_;
    Phase swim_;
    Phase finPhase_{1, 0.1f};
    Phase breath_{1, 0.06f};
};

/// Built for one launch and gone after it: flies at its own speed, whatever the level's.
class SeaRocket : public ExplodingHazard {
public:
    static constexpr float kRadius = 24;
    static constexpr float kSpeed = -160;
    static constexpr float kLaunchY = 600;

    SeaRocket(engine::Runtime& runtime, Game2Scene& scene);
    /// The warning sign at the right edge, across at `x`, and the rocket beyond the edge behind it.
    void launch(float x);

    /// A rocket is no pool's: it goes for good, with its sign.
    void deactivate() override;
    /// A pause holds the sign's timer; the burst of a rocket goes on through it.
    void pauseOn() override;
    void pauseOff() override;

protected:
    void step() override;
    void hidePicture() override;
    void burstEnded() override { deactivate(); }
    ChallengeCounter counter() const override { return ChallengeCounter::enemy3; }

private:
    engine::Handle<engine::Image> missile_;
    engine::Handle<engine::Image> sign_;
    engine::TimerHandle signTimer_;
};

} // namespace game::game2

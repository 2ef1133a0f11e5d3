// The bricks of the lava cave: small coloured bricks that crack at the first bullet and burst at the
// second (a whole group of them pays a combo), solid metal bricks that nothing breaks, and big stones that
// glow with lava as they crack and leave a prize when they break.
#pragma once

#include "game/minigames/game3/Game3Object.h"
#include "game/minigames/runner/Particles.h"

namespace game::game3 {

class SmallBrick : public Game3Object {
public:
    static constexpr const char* kName = "smallBrick";
    static constexpr int kHits = 2;

    SmallBrick(engine::Runtime& runtime, Game3Field& field, const std::string& color);

    void reset() override;
    void parked() override;
    void onHit(std::string_view hitter) override;
    /// Scores the brick, and the combo when it was the last of its group.
    void destroyed();

protected:
    void step() override;

private:
    Burst burst_;
    engine::Handle<engine::Image> brick_;
};

class SolidBrick : public Game3Object {
public:
    static constexpr const char* kName = "solidBrick";

    SolidBrick(engine::Runtime& runtime, Game3Field& field);
    /// It only clangs, whatever hit it.
    void onHit(std::string_view hitter) override;
};

class BigBrick : public Game3Object {
public:
    static constexpr const char* kName = "bigBrick";
    static constexpr int kHits = 10;

    BigBrick(engine::Runtime& runtime, Game3Field& field);

    void reset() override;
    void parked() override;
    void onHit(std::string_view hitter) override;
    /// How strongly the lava shows through its cracks, 0 to 1.
    float glow() const;

protected:
    void step() override;

private:
    void breakUp();
    /// A fly, a coin, a power-up or a diamond where the stone was.
    void leavePrize();

    Burst burst_;
    engine::Handle<engine::Image> stone_;
    engine::Handle<engine::Image> lava_;
    engine::Handle<engine::Image> explosion_;
};

} // namespace game::game3

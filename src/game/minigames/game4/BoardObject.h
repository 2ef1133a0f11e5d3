// One piece of the column puzzle as the player sees it: its pictures, its idle wobble or shine, and the
// pop, explosion, opening or collection it plays when the board's rules say so. The rules decide; a piece
// only shows. All 140 are built once with the scene and go back and forth between the pool and the board.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/minigames/game4/rules/Board.h"

#include <array>
#include <functional>
#include <vector>

namespace game {
class GUIKit;
class SoundManager;
} // namespace game

namespace game::game4 {

class BoardObject : public engine::Group {
public:
    struct Needs {
        GUIKit& kit;
        SoundManager& sound;
        /// Where a piece goes when its effect is over.
        engine::Group& poolGroup;
        engine::Group& gameGroup;
    };

    BoardObject(engine::Runtime& runtime, const Needs& needs, const Piece& piece);

    int id() const { return id_; }
    PieceKind kind() const { return kind_; }
    /// Its effect has begun.
    bool isHitten = false;
    /// The per-frame step runs: an idle animation or a burst.
    bool shouldUpdate = false;

    /// Parked far off in the pool, at rest, nothing running.
    void insertInPool();
    /// Pops in on the board after a short random wait; the caller places it.
    void insertInGame();
    /// Game over: flies out of the board, lower pieces sooner.
    void fall();
    /// The piece's effect, `delay` from now: a pop, a collection, an explosion, an opening.
    void activate(engine::Duration delay);
    /// The pet swallows the power-up: it fades, and fires with the next tap.
    void swallow();
    /// The swallowed power-up is fired.
    void fire();
    /// How long the effect started by `activate` lasts after its delay, until the piece is back in the pool.
    engine::Duration effectLength() const;
    /// One frame.
    void update();

private:
    engine::Image& image(engine::Group& parent, const char* frame, float size);
    void onReset();
    void onEnterScreen();
    void startEffect(engine::Duration delay);
    void flash();
    void startBurst();
    void updateBurst();
    void updateShower();
    void updatePulse();
    void play(const char* sound);

    Needs needs_;
    int id_;
    PieceKind kind_;
    // Whichever of these the kind has.
    engine::Handle<engine::Image> body_, shineBig_, shineSmall_, backing_, frame_, explosion_;
    engine::Handle<engine::Group> particlesGroup_;
    struct Particle {
        engine::Handle<engine::Image> image;
        float vx = 0, vy = 0, turn = 0, damping = 1, fade = 0;
    };
    std::vector<Particle> particles_;
    bool bursting_ = false;
    bool idle_ = false;
    float radiusVel_ = 1;
    float rotVel_ = 0.08f;
};

} // namespace game::game4

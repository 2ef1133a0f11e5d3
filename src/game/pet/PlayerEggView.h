// The pet before it hatches: an egg of a random colour that breathes, and, when the story reaches the
// hatching, trembles and cracks three times, 3000 ms apart, and on the fourth tremble bursts in a puff of
// smoke into a small baby. It then tells the scene that the egg is broken. It has no touch, moods, dirt or
// queue of its own.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/pet/PetArt.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {

class PlayerController;

class PlayerEggView : public engine::Group {
public:
    /// The item colours an egg may have, drawn anew for every egg.
    static constexpr std::array<std::string_view, 14> kEggColors{
        "greenpea",      "greenwatermelon", "pacificblue", "skyblue",  "bluecalypso",
        "purplepinhata", "redcherry",       "mangotango",  "mustard",  "indianbrown",
        "brownclay",     "stardust",        "hippiegray",  "goldenboy"};
    /// The two tilts of each crack's hops, in degrees.
    static constexpr std::array<std::pair<float, float>, 3> kTilts{{{-35, 25}, {35, -25}, {-35, 25}}};
    static constexpr engine::Duration kTrembleGap{3000};

    PlayerEggView(engine::Runtime& runtime, PetArt& art, PlayerController& controller);

    engine::Group& shadowGroup;
    engine::Image& shadowImage;
    /// Its origin is the egg's bottom.
    engine::Group& characterGroup;
    engine::Group& eggGroup;
    engine::Image& base;
    engine::Image& frame;
    std::array<engine::Image*, 3> cracks{};
    engine::Group& babyGroup;
    engine::Group& bodyGroup;
    engine::Image& bodyImage;
    engine::Group& eyesGroup;
    engine::Group& openEyesGroup;
    /// Added on top by the controller.
    engine::Handle<engine::Group> smokeGroup;

    double radiusVel = 1;
    double breathVel = 0.06;

    std::string_view colorName() const { return colorName_; }
    /// The number of the next crack, 1 to 4; 4 once all three show.
    int nextCrack() const { return nextCrack_; }
    bool breathing() const { return breathing_; }

    void startAnimations();
    /// One tremble; each but the fourth calls the next one 3000 ms later.
    void tremble();
    void crack();
    void birth();
    void cleanAndDestroy();

private:
    void enterFrame();
    void lastTremble();
    engine::Group& eye(engine::Group& parent, float sideX, float ballX, float pupilX);

    PetArt& art_;
    PlayerController& controller_;
    std::string_view colorName_;
    int nextCrack_ = 1;
    bool breathing_ = false;
    engine::FrameListener frames_;
    engine::TimerHandle trembleTimer_;
};

} // namespace game

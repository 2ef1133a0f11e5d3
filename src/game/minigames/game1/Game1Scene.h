// Minigame 1, the float and the balls: held sideways, the pet drifts on a float at the bottom of a seaside
// field, and the player slides a finger to keep the ball bouncing off it into the bricks, birds, coins and
// badges that glide in from the right. A ball that falls past the float sinks; when the last one has sunk
// and its splash has settled, the run is over.
//
// Everything on the field is placed in the runner's turned frame: x across the short side (+ is up for
// the player, toward the sky), y along the long side (+ is ahead, to the player's right).
#pragma once

#include "game/minigames/runner/RunnerScene.h"

#include <string_view>

namespace game::game1 {
class Game1Backdrop;
class Game1Ball;
} // namespace game::game1

namespace game {

class Game1Scene : public RunnerScene {
public:
    static constexpr const char* kName = "scripts.minigames.Game1Scene";
    static constexpr int kGameNum = 1;
    static constexpr const char* kSheet = "minigame1atlas";

    // The field, in the runner's frame.
    static constexpr float kFloatX = -138;
    static constexpr float kWaterTop = -148;
    static constexpr float kTopWallFace = 192;
    static constexpr float kBallRadius = 16;
    static constexpr int kMostBalls = 3;
    /// Steering closes this share of the way to the finger each frame.
    static constexpr float kSteering = 0.3f;
    static constexpr float kSlowedSteering = 0.3f;
    static constexpr auto kSlowDown = std::chrono::milliseconds(2000);

    Game1Scene(engine::Runtime& runtime, ClassManager& classes);
    ~Game1Scene() override;

    // What the balls, the bricks, the birds and the pickups call on their field.
    MiniGameHud& bar() const { return hud(); }
    engine::PhysicsWorld& fieldWorld() { return world(); }
    engine::Picture picture(std::string_view frame) const;
    /// A new ball at (x, y) on the field, falling with the world.
    game1::Game1Ball& createBall(float x = 0, float y = 0);
    /// Balls in play, afloat or still splashing.
    int ballCount() const;
    int ballsAfloat() const;
    /// A bird lets a poop fall from (x, y).
    void dropPoop(float x, float y);
    /// The badge of a cleared group over everything, where `at` is on the screen.
    void showCombo(const engine::Node& at);
    /// A poop landed on the float: slowed steering for a while.
    void onShitHit();
    /// A ball reached the water; the last one afloat ends the run.
    void onBallSunk();
    /// A ball's splash has settled and it is gone: with no ball left, the end overlay comes.
    void checkEnd();

    // What tests look at.
    engine::Group& floatGroup() const { return *float_; }
    engine::Group& ballGroup() const { return *ballGroup_; }
    engine::Group& poopGroup() const { return *poopGroup_; }
    engine::Node& touchArea() const { return *touchArea_; }
    engine::Image* poopImage() const { return poopImg_.get(); }
    game1::Game1Backdrop& backdrop() const { return *backdrop_; }
    float playerVelocity = 1;
    bool isTouching = false;
    float lastPosY = 0;

protected:
    void buildBackdrop(engine::Group& view) override;
    RunnerObject& buildObject(engine::Group& parking, const std::string& kind,
                              const std::string& color) override;
    void buildPlayField(engine::Group& view, engine::Group& field) override;
    void buildAboveHud(engine::Group& view) override;
    void gameLoop() override;
    void resetPlay() override;
    void cleanPlayField() override;
    void cleanForNextRun() override;
    void startPlay() override;
    void stopPlay() override;
    void startListening() override;
    void stopListening() override;

private:
    void createFloat();
    void buildWalls(engine::Group& field);
    void listenToTouches(bool listening);
    bool onTouch(const engine::Touch& touch);
    void steer();
    void sinkSqueezedBalls();
    void removePoops();

    std::unique_ptr<game1::Game1Backdrop> backdrop_;
    engine::Handle<engine::Group> view_;
    engine::Handle<engine::Group> poopGroup_;
    engine::Handle<engine::Group> float_;
    engine::Handle<engine::Group> floatArt_;
    engine::Handle<engine::Image> poopImg_;
    engine::Handle<engine::Group> ballGroup_;
    engine::Handle<engine::Rectangle> water_;
    engine::Handle<engine::Rectangle> touchArea_;
    engine::Body waterBody_;
    engine::TimerHandle slowDownTimer_;
    float height_ = 480;
    float middleY_ = 240;
};

} // namespace game

// The lava cave: the pet's little ship follows the finger and shoots by itself to the right, while stretches
// of bricks, creatures, coins and gems drift in from the right, faster with every stretch. Bricks and
// creatures are shot for points, a whole group of small bricks pays a combo, stones leave prizes, and a
// power-up gives big piercing bullets for a while. The first touch of a brick or a creature wrecks the ship.
//
// Played sideways, on the level runner: the field's x is the player's up, its y the player's right.
#pragma once

#include "game/minigames/game3/Game3Backdrop.h"
#include "game/minigames/game3/Game3Object.h"
#include "game/minigames/game3/Game3Ship.h"
#include "game/minigames/runner/RunnerScene.h"

namespace game {

class Game3Scene : public RunnerScene, public game3::Game3Field {
public:
    static constexpr const char* kName = "scripts.minigames.Game3Scene";
    static constexpr int kNumber = 3;
    /// From the crash to the end overlay.
    static constexpr auto kEndDelay = std::chrono::milliseconds(2000);
    /// The red flash and the shake after the crash.
    static constexpr auto kHitFlash = std::chrono::milliseconds(800);
    static constexpr float kSinkingField = -10;

    /// The cave's own stretches, unless others are given.
    Game3Scene(engine::Runtime& runtime, ClassManager& classes, std::vector<Level> levels = {});

    // What the objects use of the field.
    MiniGameHud& topBar() const override { return hud(); }
    void playSound(std::string_view id) const override;
    engine::Picture gameFrame(std::string_view name) const override;
    engine::Picture commonFrame(std::string_view name) const override;
    LevelRunner& levels() override { return runner(); }
    engine::PhysicsWorld& physics() override { return world(); }
    engine::Point shipPosition() const override;
    void showCombo(engine::Point stagePoint) override;
    int randomInt(int low, int high) const override;

    game3::Ship& ship() const { return *ship_; }
    /// The highest the ship's centre may fly, clear of the bar at the top of the screen.
    float shipCeiling() const;
    engine::Group& hitGroup() const { return *hitGroup_; }
    engine::Rectangle& touchArea() const { return *touchArea_; }
    engine::Rectangle& entrySensor() const { return *entrySensor_; }
    const game3::Game3Backdrop& backdrop() const { return backdrop_; }
    engine::Group& badges() const { return *badges_; }
    bool isTouching() const { return touch_.isTouching; }

    /// The gun is due: a bullet from its pool, or no shot when none is parked.
    void fire(bool big);
    /// The ship crashed into a brick or a creature: the run ends.
    void shipHit();

protected:
    void buildBackdrop(engine::Group& view) override;
    RunnerObject& buildObject(engine::Group& parking, const std::string& kind,
                              const std::string& color) override;
    void buildPlayField(engine::Group& view, engine::Group& field) override;
    void buildAboveHud(engine::Group& view) override;
    void gameLoop() override;
    void resetPlay() override;
    void cleanPlayField() override;
    void startPlay() override;
    void pausePlay() override;
    void resumePlay() override;
    void stopPlay() override;

private:
    /// The finger's state: the ship keeps its offset from where the finger went down.
    struct TouchState {
        bool listening = false;
        bool isTouching = false;
        float deltaX = 0;
        float deltaY = 0;
        float touchPosX = 0;
        float touchPosY = 0;
    };

    bool onTouch(const engine::Touch& touch);
    void releaseTouch();
    void onShipContact(const engine::Contact& contact);
    void onBulletContact(game3::Bullet& bullet, const engine::Contact& contact);
    void onEntryContact(const engine::Contact& contact);
    /// A bullet that has gone past the entry sensor, or was fired beyond it, goes back to its pool.
    void parkBulletsBeyondTheEntry();
    void buildShipView();
    void clearHitFlash();
    float middleY() const;

    game3::Game3Backdrop backdrop_;
    engine::Handle<game3::Ship> ship_;
    engine::Handle<engine::Group> hitGroup_;
    engine::Handle<engine::Rectangle> touchArea_;
    engine::Handle<engine::Rectangle> entrySensor_;
    engine::Handle<engine::Group> badges_;
    engine::TweenHandle hitTweener_;
    TouchState touch_;
};

} // namespace game

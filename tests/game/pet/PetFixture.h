// A pet on a run of the engine, over a new player's progress file, the real item and stats services and a
// kit of the baked pictures. A small stage view stands in for the baby, toddler and kid: each of its
// animations owns the pet for a while and then lets it go, as the contract asks.
#pragma once

#include "PetRig.h"
#include "game/pet/PlayerEggView.h"

#include <map>

namespace game::testing {

using SizedTextures = SizedPngs;

/// The scene the pet is built in; it counts what the pet tells it.
class PetScene : public GameScene {
public:
    using GameScene::GameScene;
    void afterEggBroken() override { ++eggsBroken; }
    void addMoneyWithFloatingCoinsFromPosition(int amount, float x, float y) override {
        coins += amount;
        coinsFrom = {x, y};
    }
    void refreshStats() override { ++refreshes; }
    int eggsBroken = 0;
    int coins = 0;
    engine::Point coinsFrom;
    int refreshes = 0;
};

/// A stage view whose every animation lasts `kBusy` and ends as the stages end theirs.
class StandInView : public PlayerStageView {
public:
    static constexpr engine::Duration kBusy{400};
    StandInView(engine::Runtime& runtime, PetArt& art) : PlayerStageView(runtime, art, {}) {}

    void updateFace() override {
        pet().checkStats();
        ++faces;
    }
    void openMouthToEat() override {
        pet().isAnimating = true;
        mouthOpen = true;
    }
    void openMouth() override { mouthOpen = true; }
    void closeMouth(bool) override { mouthOpen = false; }
    void eat() override {
        pet().isBreathing = false;
        animations = after(kBusy, [this] {
            mouthOpen = false;
            startBreathing();
            pet().endedEat();
        });
    }
    void showCheeks() override {}
    void hideCheeks() override {}
    void showNotHungryAnimation() override {
        if (pet().isAnimating)
            return;
        busy([] {});
        pet().resetActionCounter();
    }
    void Sleep(bool instant) override {
        pet().isSleeping = true;
        breathVel = kAsleepBreath;
        if (!instant)
            busy([] {});
        startZZZ();
    }
    void WakeUp(bool instant) override {
        pet().isSleeping = false;
        breathVel = kAwakeBreath;
        stopZZZ();
        if (!instant)
            busy([this] { pet().resetActionCounter(); });
    }
    void showAnimationFart() override {
        ++farts;
        pet().avoidEat = true;
        busy([] {});
    }
    void showSuperHappyFace(bool) override { ++happyFaces; }

    bool mouthOpen = false;
    int faces = 0;
    int happyFaces = 0;
    int farts = 0;
    int idles = 0;
    engine::TimerHandle animations;

protected:
    bool freeForBlink() const override { return isFree(); }
    void chooseIdleAction() override {
        ++idles;
        showAnimationFart();
    }
    void createZZZ() override {
        art().image(*this, "z", 20, 20, 20, -90).tween({.alpha = 0}, kBusy).then([] {});
    }

private:
    void busy(std::function<void()> then) {
        pet().isAnimating = true;
        pet().isBreathing = false;
        petTween(characterGroup, {.yScale = 1.1f}, kBusy / 2);
        animations = after(kBusy, [this, then] {
            characterGroup.yScale = 1;
            startBreathing();
            then();
            animationEndAndCheckEvents();
        });
    }
};

struct PetFixture : PetRig {
    PetFixture() {
        enter<PetScene>("pet");
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("tutorial");
        controller.setStatsController(stats());
        controller.setStageView(Stage::Baby, makeStageView<StandInView>());
        data.tutorial.zibu_baby_saw = true;
    }
    ~PetFixture() override { controller.cleanView(); }

    PetScene& scene() { return dynamic_cast<PetScene&>(*world.run.scenes().current()); }
    StandInView& view() { return dynamic_cast<StandInView&>(*controller.stageView()); }
};

} // namespace game::testing

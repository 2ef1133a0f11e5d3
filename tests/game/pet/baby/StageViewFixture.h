// The pet's controller over a new player's save, with the real sound and picture services, building the
// baby's and the toddler's views as the home does. The audio remembers what the pet said, and the textures
// are the baked pictures: a GL renderer's when the test films, else stand-ins that know each PNG's size.
#pragma once

#include "../PetRig.h"
#include "game/pet/baby/PlayerBabyView.h"
#include "game/pet/toddler/PlayerToddlerView.h"

#include <map>

namespace game::testing {

struct StageViewTest : PetRig {
    explicit StageViewTest(engine::Textures* useTextures = nullptr, std::uint32_t seed = 7)
        : PetRig({.textures = useTextures, .seed = seed, .screen = computeCustomFramework({640, 960})}) {
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("minigames");
        pet.setStageView(Stage::Baby, makeStageView<PlayerBabyView>());
        pet.setStageView(Stage::Toddler, makeStageView<PlayerToddlerView>());
        setNeeds(60);
    }

    /// The view of `stage`, built as the home or a minigame builds it and standing where the home puts it.
    PlayerStageView& build(Stage stage, bool miniGame = false) {
        pet.createView(miniGame, stage).setPosition(160, 400);
        return *pet.stageView();
    }
    /// Built and started as the home does it once it has shown.
    PlayerStageView& home(Stage stage) {
        PlayerStageView& view = build(stage);
        pet.setSleeping(1, true);
        pet.gameStarted();
        return view;
    }
    void setNeeds(int all) {
        for (Need need : kNeeds)
            data.userStats[need] = all;
    }
    void wait(engine::Duration time) { machine.wait(time); }
    /// Whether the sound of that id was played, in the pet's group or the minigames'.
    bool heard(std::string_view sound) const {
        for (std::string_view group : {"zibu", "minigames"})
            for (const SoundFile& entry : SoundManager::catalog(group))
                if (entry.id == sound &&
                    std::ranges::find(audio.heard, std::filesystem::path(entry.file).stem().string()) !=
                        audio.heard.end())
                    return true;
        return false;
    }
    /// Nobody holds the pet, and its body is upright, on the floor and breathing.
    ::testing::AssertionResult freeAndResting() const {
        const PlayerController& p = pet;
        if (p.isAnimating || p.isEating || p.isPatting || p.isSleeping || p.avoidEat || p.isCleaning)
            return ::testing::AssertionFailure()
                   << "the pet is still taken:" << (p.isAnimating ? " animating" : "")
                   << (p.isEating ? " eating" : "") << (p.isPatting ? " patted" : "")
                   << (p.isSleeping ? " asleep" : "") << (p.avoidEat ? " avoiding food" : "")
                   << (p.isCleaning ? " cleaned" : "");
        if (!p.isBreathing)
            return ::testing::AssertionFailure() << "the pet does not breathe";
        const PlayerStageView& view = *p.stageView();
        const engine::Group& body = view.characterGroup;
        if (body.x != 0 || body.y != 0 || body.rotation != 0 ||
            std::abs(body.xScale + body.yScale - 2) > 1e-4f || std::abs(body.xScale - 1) > 0.031f ||
            view.shadowGroup.x != 0)
            return ::testing::AssertionFailure()
                   << "the body is at (" << body.x << ", " << body.y << "), turned " << body.rotation
                   << ", scaled " << body.xScale << " by " << body.yScale;
        return ::testing::AssertionSuccess();
    }
    engine::LiveCounts counts() const { return machine.run.counts(); }

    engine::testing::TestRun& machine = world;
    engine::Runtime& run = world.run;
    PlayerController& pet = controller;
};

} // namespace game::testing

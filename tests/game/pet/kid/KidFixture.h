// A kid on a run of the engine, over a new player's progress file, the real item, stats and sound services,
// the pet's controller and a kit of the baked pictures. The pictures go to whichever textures the test
// gives: stand-ins that know each PNG's size, or a real renderer's.
#pragma once

#include "../PetRig.h"
#include "game/pet/kid/KidAvatar.h"
#include "game/pet/kid/PlayerKidView.h"

namespace game::kidtesting {

using PngSizes = testing::SizedPngs;
using Ears = testing::HeardAudio;

class KidScene : public GameScene {
public:
    using GameScene::GameScene;
};

struct KidFixture : testing::PetRig {
    explicit KidFixture(engine::Textures* useTextures = nullptr)
        : PetRig({.textures = useTextures, .seed = 11}) {
        enter<KidScene>("kid");
        sounds.init();
        sounds.prepareScene("zibu");
        sounds.prepareScene("minigames");
        controller.setStatsController(stats());
        controller.setStageView(Stage::Kid, makeStageView<PlayerKidView>());
        controller.setKidAvatar(&KidAvatar::createAvatar);
        data.userData.expLevel = 12;
        data.tutorial.zibu_baby_saw = data.tutorial.zibu_toddler_saw = data.tutorial.zibu_kid_saw = true;
    }
    ~KidFixture() override { controller.cleanView(); }

    /// The kid as the home shows it: built, placed and started.
    PlayerKidView& showKid(bool miniGame = false) {
        auto& made = controller.createView(miniGame);
        made.setPosition(160, 300);
        if (!miniGame) {
            // As the home shows it: with the light on.
            controller.setSleeping(1, true);
            controller.gameStarted();
        }
        return kid();
    }
    PlayerKidView& kid() { return dynamic_cast<PlayerKidView&>(*controller.stageView()); }
    void setNeeds(int health, int food, int energy, int happiness, int social) {
        data.userStats.needs = {health, food, energy, happiness, social};
    }
    Ears& ears = audio;
};

} // namespace game::kidtesting

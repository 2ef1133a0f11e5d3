// The kid as a still portrait for the friends' screens: the same parts as the kid on screen, fewer of them,
// in one of five poses, so that a friend's kid can be dressed in its own clothes and colour. It has no
// controller, touch, breathing, timers or tweens.
#pragma once

#include "game/pet/PlayerController.h"
#include "game/pet/kid/KidParts.h"

#include <memory>

namespace game {

class KidAvatar : public AvatarBody {
public:
    enum class Pose { Smiling = 1, MouthOpen, Glancing, Serious, Angry };

    KidAvatar(engine::Runtime& runtime, PetArt& art);

    /// A portrait for the mood: "serious" and "angry" have their own poses; without a mood one of the
    /// first three at random.
    static std::unique_ptr<AvatarBody> createAvatar(engine::Runtime& runtime, PetArt& art, AvatarMood mood);
    /// Puts the resting portrait in a pose; a glance looks where `glance` says (x, y).
    void takePose(Pose pose, engine::Point glance = {});

    engine::Group& wingGroup;
    engine::Group& antennaGroup;
    engine::Group& earGroup;
    engine::Group& taleGroup;
    engine::Image& footLeft;
    engine::Image& footRight;
    engine::Image& tongue;
    engine::Image& arm2;
    engine::Image& face1;
    engine::Image& face2;
    engine::Image& face3;
    engine::Image& face4;
    engine::Image& face6;
    engine::Image& face8;
    engine::Image& body1;
    engine::Image& body3;
    engine::Image& suitEye;
    engine::Group& bellyGroup;
    engine::Group& stickerGroup;
    engine::Group& eyesGroup;
    kid::Eye eyeLeft;
    kid::Eye eyeRight;
    engine::Image& eyeLeftSmile;
    engine::Image& eyeRightSmile;
    engine::Image& arm1;
    engine::Image& arm;
    engine::Group& glassGroup;

    engine::Group* slotGroup(EquipSlot slot) override;
    std::vector<engine::Painted*> bodyColorParts(bool full) override;

private:
    engine::Group& addEyes();
    void smile();
    void openMouth();
    void stare(kid::Eye& eye, float groupX, float pupilX);
};

} // namespace game

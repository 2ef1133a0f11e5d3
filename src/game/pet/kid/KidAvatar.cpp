/*
 * Builds a kid out of the shared part and slot constants and freezes it in one pose. createAvatar
 * turns a mood into a pose, and takePose applies it by switching alphas and setting places
 * directly, with no tweens. The constructor leaves a resting state, and a pose changes only what
 * differs from it, so a pose belongs on a freshly built portrait. slotGroup and bodyColorParts
 * then hand out the groups and images that clothes and colour go on.
 */
#include "game/pet/kid/KidAvatar.h"

#include "engine/Runtime.h"

namespace game {

using namespace kid;

// The parts are added in the order the members are declared, which is also their stacking: wings
// at the back, glasses in front. addEyes has to run before the eyes and smiles, which go inside
// its group.
KidAvatar::KidAvatar(engine::Runtime& runtime, PetArt& art)
    : AvatarBody(runtime), wingGroup(kid::addSlot(*this, kWingSlot)),
      antennaGroup(kid::addSlot(*this, kAntennaSlot)), earGroup(kid::addSlot(*this, kEarSlot)),
      taleGroup(kid::addSlot(*this, kTaleSlot)), footLeft(addPart(art, *this, kFootLeft)),
      footRight(addPart(art, *this, kFootRight)), tongue(addPart(art, *this, kTongue)),
      arm2(addPart(art, *this, kArm2)), face1(addPart(art, *this, facePart(1))),
      face2(addPart(art, *this, facePart(2))), face3(addPart(art, *this, facePart(3))),
      face4(addPart(art, *this, facePart(4))), face6(addPart(art, *this, facePart(6))),
      face8(addPart(art, *this, facePart(8))), body1(addPart(art, *this, bodyPart(1))),
      body3(addPart(art, *this, bodyPart(3))), suitEye(addPart(art, *this, kSuitEye)),
      bellyGroup(kid::addSlot(*this, kBellySlot)), stickerGroup(kid::addSlot(*this, kStickerSlot)),
      eyesGroup(addEyes()), eyeLeft(addEye(art, eyesGroup, Side::Left, false)),
      eyeRight(addEye(art, eyesGroup, Side::Right, false)), eyeLeftSmile(addPart(art, eyesGroup, kLeftSmile)),
      eyeRightSmile(addPart(art, eyesGroup, kRightSmile)), arm1(addPart(art, *this, kArm1)),
      arm(addPart(art, *this, kArm)), glassGroup(kid::addSlot(*this, kGlassSlot)) {
    // Face 1 and body 1 are the look at rest, so a pose that shows another face or body must hide
    // these itself.
    face1.alpha = 1;
    body1.alpha = 1;
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->bag.alpha = 0;
        eye->upsetLid.alpha = 0;
    }
}

engine::Group& KidAvatar::addEyes() {
    auto& eyes = add<engine::Group>();
    eyes.name = "eyesGroup";
    eyes.setPosition(kEyesRest.x, kEyesRest.y);
    return eyes;
}

std::unique_ptr<AvatarBody> KidAvatar::createAvatar(engine::Runtime& runtime, PetArt& art, AvatarMood mood) {
    auto avatar = std::make_unique<KidAvatar>(runtime, art);
    if (mood == AvatarMood::serious) {
        avatar->takePose(Pose::Serious);
    } else if (mood == AvatarMood::angry) {
        avatar->takePose(Pose::Angry);
    } else {
        // Relies on Pose counting from 1: 1 smiles, 2 opens the mouth, 3 glances. The glance is
        // drawn for all three, but only Glancing reads it.
        const auto pose = Pose(runtime.randomInt(1, 3));
        const int down = runtime.randomInt(-7, 6);
        const int across = runtime.randomInt(-8, 2);
        avatar->takePose(pose, {float(across), float(down)});
    }
    return avatar;
}

// Poses do not undo each other. Smiling followed by Glancing, for example, would leave the open
// eyes hidden, because smile() sets their alpha to 0 and Glancing only moves the pupils.
void KidAvatar::takePose(Pose pose, engine::Point glance) {
    switch (pose) {
    case Pose::Smiling: smile(); break;
    case Pose::MouthOpen: openMouth(); break;
    case Pose::Glancing:
        face1.alpha = 0;
        face2.alpha = 1;
        eyeLeft.pupilGroup.setPosition(glance.x, glance.y);
        // The right pupil sits 7 further along: a glance x of -8 gives -8 and -1, and 2 gives 2
        // and 9.
        eyeRight.pupilGroup.setPosition(glance.x + 7, glance.y);
        break;
    case Pose::Serious:
    case Pose::Angry:
        face1.alpha = 0;
        face3.alpha = 1;
        stickerGroup.yScale = 1;
        stickerGroup.rotation = 0;
        stickerGroup.y = kStickerSlot.y;
        suitEye.setPosition(kSuitEye.x, kSuitEye.y);
        suitEye.rotation = 0;
        // Serious and Angry share the face and the straight clothes; the stare is all that sets
        // them apart.
        if (pose == Pose::Angry) {
            stare(eyeLeft, -20, 0);
            stare(eyeRight, 19, 2);
        }
        break;
    }
}

void KidAvatar::smile() {
    eyeLeft.group.alpha = 0;
    eyeRight.group.alpha = 0;
    eyeLeftSmile.alpha = 1;
    eyeRightSmile.alpha = 1;
}

void KidAvatar::openMouth() {
    // The kid's open-mouth pose, tongue out, with the clothes at the angles they swing to.
    face1.alpha = 0;
    face6.alpha = 1;
    body1.alpha = 0;
    body3.alpha = 1;
    tongue.alpha = 1;
    tongue.xScale = 1;
    smile();
    // The eyes and clothes take the places and angles that PlayerKidView::openMouth moves its own
    // parts to, such as -20 for the wings and -25 for the antenna. A change to one pose needs the
    // same change in the other.
    eyesGroup.setPosition(1, -121);
    eyesGroup.rotation = -12;
    suitEye.setPosition(-40, -124.5f);
    suitEye.rotation = -11;
    bellyGroup.xScale = 0.9f;
    bellyGroup.yScale = 0.35f;
    stickerGroup.yScale = 0.35f;
    stickerGroup.rotation = 10;
    stickerGroup.y = -20;
    // The resting arm gives way to the two separate arms, so that three are not drawn at once.
    arm.alpha = 0;
    arm1.alpha = 1;
    arm1.setPosition(kArm1.x, kArm1.y);
    arm1.rotation = 10;
    arm2.alpha = 1;
    arm2.setPosition(kArm2.x, kArm2.y);
    wingGroup.setPosition(-56, -68);
    wingGroup.rotation = -20;
    glassGroup.setPosition(-38, -110);
    glassGroup.rotation = -14;
    glassGroup.yScale = 0.9f;
    earGroup.setPosition(-40, -124);
    earGroup.rotation = -15;
    antennaGroup.setPosition(-54, -128);
    antennaGroup.rotation = -25;
}

// A small pupil without glints under an upset lid. The x values are passed in because the eyes are
// not exact mirrors: the groups go to -20 and 19, the pupils to 0 and 2.
void KidAvatar::stare(Eye& eye, float groupX, float pupilX) {
    eye.group.x = groupX;
    eye.pupilGroup.setPosition(pupilX, 0);
    eye.pupil.setSize(20, 20);
    eye.shine1.alpha = 0;
    eye.shine2.alpha = 0;
    eye.ball.y = 1;
    eye.ball.setWidth(32);
    eye.ball.alpha = 1;
    eye.bag.setWidth(31);
    eye.bag.y = 1;
    eye.bag.alpha = 1;
    eye.upsetLid.alpha = 1;
}

// Gives null for a slot the kid has no group for, so the caller must check before dressing it.
engine::Group* KidAvatar::slotGroup(EquipSlot slot) {
    switch (slot) {
    case EquipSlot::Wing: return &wingGroup;
    case EquipSlot::Antenna: return &antennaGroup;
    case EquipSlot::Ear: return &earGroup;
    case EquipSlot::Tale: return &taleGroup;
    case EquipSlot::Belly: return &bellyGroup;
    case EquipSlot::Glass: return &glassGroup;
    case EquipSlot::Sticker: return &stickerGroup;
    default: return nullptr;
    }
}

std::vector<engine::Painted*> KidAvatar::bodyColorParts(bool) {
    // A portrait has the basic set only.
    return {&body1, &body3, &footLeft, &footRight, &arm2, &arm1, &arm};
}

} // namespace game

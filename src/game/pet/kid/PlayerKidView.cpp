// Building the kid, switching its faces and outlines, its eyes, its wardrobe slots and its teardown.
#include "game/pet/kid/PlayerKidView.h"

#include "game/pet/PlayerController.h"

#include <string>

namespace game {

using namespace std::chrono_literals;
using engine::Ease;
using namespace kid;

namespace {

/// What follows each suit outline: the belly and sticker squash with it, the hood's flower moves with the
/// hood, and the dirt is drawn for its shape. The lying outline moves the flower only.
struct Outline {
    // When false, setFaceAndBody leaves the belly and sticker groups as the previous outline set
    // them, so the zeros in the lying row never reach them.
    bool squashesClothes;
    float bellyXScale, bellyYScale;
    float stickerYScale, stickerRotation, stickerY;
    float flowerX, flowerY, flowerRotation;
    int dirt; // 0 standing, 1 open mouth, 2 lying
};
// clang-format off
constexpr Outline kOutlines[kBodyCount] = {
    {true, 1, 1, 1, 0, -36, -31.5f, -125, 0, 0},
    {true, 1, 0.9f, 0.9f, 2, -34, -31.5f, -125, 0, 0},
    {true, 0.9f, 0.35f, 0.35f, 10, -20, -40, -124.5f, -11, 1},
    {false, 0, 0, 0, 0, 0, 43, -70, 90, 2},
};
// clang-format on

/// Where the thermometer stands in each face's mouth; faces 7 to 9 leave it where it is.
struct ThermometerSpot {
    float x, y, rotation;
};
constexpr std::optional<ThermometerSpot> kThermometerSpots[kFaceCount] = {
    ThermometerSpot{49, -74, -35},
    ThermometerSpot{49, -74, -35},
    ThermometerSpot{49, -74, -25},
    ThermometerSpot{49, -71, -35},
    ThermometerSpot{49, -71, -35},
    ThermometerSpot{50, -60, -45},
    std::nullopt,
    std::nullopt,
    std::nullopt,
};

} // namespace

// Members are initialised in the order the header declares them, and each initialiser adds its
// part to the tree, so that order is also the drawing order. Moving a field in the header moves
// its picture. It would also break initialisers that use an earlier field, as fartImage uses
// fartGroup and the eye parts use eyesGroup.
PlayerKidView::PlayerKidView(engine::Runtime& runtime, PetArt& art)
    : PlayerStageView(runtime, art, {.amplitude = 0.015f}), fartGroup(addSlot({"fartGroup", 0, 0})),
      fartImage(addPart(art, fartGroup, kFart)), wingGroup(addSlot(kWingSlot)),
      antennaGroup(addSlot(kAntennaSlot)), earGroup(addSlot(kEarSlot)), taleGroup(addSlot(kTaleSlot)),
      footLeft(addBodyPart(kFootLeft)), footRight(addBodyPart(kFootRight)), tongue(addBodyPart(kTongue)),
      armGame(addBodyPart(kArmGame)), arm2(addBodyPart(kArm2)), hungryArm(addBodyPart(kHungryArm)),
      cheek2(addBodyPart(kCheek2)), faces(addFaces()), bodies(addBodies()), suitEye(addBodyPart(kSuitEye)),
      bellyGroup(addSlot(kBellySlot)), stickerGroup(addSlot(kStickerSlot)), dirtyImage1_2(addDirt(kDirt1_2)),
      dirtyImage3(addDirt(kDirt3)), dirtyImage4(addDirt(kDirt4)), cheek1(addBodyPart(kCheek1)),
      eyesGroup(addEyes()), eyeLeft(addEye(art, eyesGroup, Side::Left, true)),
      eyeRight(addEye(art, eyesGroup, Side::Right, true)), eyeLeftSmile(addEyePart(kLeftSmile)),
      eyeRightSmile(addEyePart(kRightSmile)), eyeLeftSleep(addEyePart(kLeftSleep)),
      eyeRightSleep(addEyePart(kRightSleep)), arm1(addBodyPart(kArm1)), arm(addBodyPart(kArm)),
      thermometer(addBodyPart(kThermometer)), glassGroup(addSlot(kGlassSlot)) {
    fartGroup.alpha = 0;
    dirtyGroup.setPosition(0, -80);
    // Only the drawing shared by outlines 1 and 2 starts visible, which agrees with outline 1
    // being shown below.
    dirtyImage3.isVisible = false;
    dirtyImage4.isVisible = false;
    // Face 1 and outline 1 are the starting pair, in step with actualFace starting at 1.
    faces[0]->alpha = 1;
    bodies[0]->alpha = 1;
}

// Runs while the fields are still being initialised. That works because the base, which provides
// art() and characterGroup, is built before them.
engine::Image& PlayerKidView::addBodyPart(const Part& part) {
    return addPart(art(), characterGroup, part);
}

// The kid:: prefix is needed: inside the class the plain name finds this method and hides the free
// function.
engine::Group& PlayerKidView::addSlot(const Slot& slot) {
    return kid::addSlot(characterGroup, slot);
}

// Faces are numbered from 1 but stored from 0, so face 9 sits at index 8.
std::array<engine::Image*, kFaceCount> PlayerKidView::addFaces() {
    std::array<engine::Image*, kFaceCount> made{};
    for (int face = 1; face <= kFaceCount; ++face)
        made[face - 1] = &addBodyPart(facePart(face));
    return made;
}

// Called after addFaces, so the outlines come later in the drawing order than the faces.
std::array<engine::Image*, kBodyCount> PlayerKidView::addBodies() {
    std::array<engine::Image*, kBodyCount> made{};
    for (int body = 1; body <= kBodyCount; ++body)
        made[body - 1] = &addBodyPart(bodyPart(body));
    return made;
}

// Called for three fields in a row, right after the sticker slot. The first call lifts the group
// above the clothes; cheeks, eyes and arms are added afterwards and so end up over the dirt.
engine::Image& PlayerKidView::addDirt(const Part& part) {
    // The dirt lies on the suit, under the cheeks and eyes, rather than under the whole body.
    characterGroup.toFront(dirtyGroup);
    return addPart(art(), dirtyGroup, part);
}

// The plush is inserted here, as a side effect of making the eyes group, because its layer is
// fixed by the moment it joins the tree.
engine::Group& PlayerKidView::addEyes() {
    // The plush lies in the kid's arms, over the suit and under the eyes.
    characterGroup.insert(plushGroup);
    plushGroup.setPosition(kPlushSlot.x, kPlushSlot.y);
    plushGroup.alpha = 1;
    // Alpha is already 1, so switching isVisible is enough to show the plush.
    plushGroup.isVisible = false;
    auto& eyes = characterGroup.add<engine::Group>();
    eyes.name = "eyesGroup";
    eyes.setPosition(kEyesRest.x, kEyesRest.y);
    return eyes;
}

engine::Image& PlayerKidView::addEyePart(const Part& part) {
    return addPart(art(), eyesGroup, part);
}

engine::TweenHandle PlayerKidView::move(engine::Node& node, const engine::TweenTo& to, int ms, Ease ease,
                                        int delayMs) {
    return petTween(node, to, std::chrono::milliseconds(ms), ease, std::chrono::milliseconds(delayMs));
}

// The tweens all start in this call, and any stagger comes from each line's own delay. The handles
// are dropped, so a tween that must be cancelled later has to be started through move and its
// handle kept.
void PlayerKidView::play(std::initializer_list<Move> moves) {
    for (const Move& line : moves)
        move(line.part, line.to, line.ms, line.ease, line.delayMs);
}

engine::TimerHandle PlayerKidView::later(int ms, std::function<void()> action) {
    return after(std::chrono::milliseconds(ms), std::move(action));
}

// Both numbers count from 1 and index the tables directly, so callers must stay within 1 to 9 and
// 1 to 4. For example, body 3 reads row 2: the belly shrinks to 0.9 by 0.35, the sticker drops to
// y -20 and dirt 1 is chosen.
void PlayerKidView::setFaceAndBody(int face, int body) {
    const Outline& outline = kOutlines[body - 1];
    if (outline.squashesClothes) {
        bellyGroup.xScale = outline.bellyXScale;
        bellyGroup.yScale = outline.bellyYScale;
        stickerGroup.yScale = outline.stickerYScale;
        stickerGroup.rotation = outline.stickerRotation;
        stickerGroup.y = outline.stickerY;
    }
    suitEye.setPosition(outline.flowerX, outline.flowerY);
    suitEye.rotation = outline.flowerRotation;

    // The thermometer glides over 300 ms while everything else here changes at once. An empty
    // entry starts no tween.
    if (const auto& spot = kThermometerSpots[face - 1])
        move(thermometer, {.x = spot->x, .y = spot->y, .rotation = spot->rotation}, 300, Ease::OutExpo);

    for (int i = 0; i < kFaceCount; ++i)
        faces[i]->alpha = i == face - 1 ? 1 : 0;
    actualFace = face;
    for (int i = 0; i < kBodyCount; ++i)
        bodies[i]->alpha = i == body - 1 ? 1 : 0;

    // The order must match Outline::dirt: body 4 has dirt 2, which shows dirtyImage4.
    engine::Image* dirt[] = {&dirtyImage1_2, &dirtyImage3, &dirtyImage4};
    for (int i = 0; i < 3; ++i)
        dirt[i]->isVisible = i == outline.dirt;
}

// Swaps the arcs and the open eyes as opposites, so one pair shows at a time. The sleeping eyes
// are not touched.
void PlayerKidView::smileyEyes(bool smile, bool settle) {
    eyeLeftSmile.alpha = smile ? 1 : 0;
    eyeRightSmile.alpha = smile ? 1 : 0;
    eyeLeft.group.alpha = smile ? 0 : 1;
    eyeRight.group.alpha = smile ? 0 : 1;
    // Cancelled even without settle, so that an earlier glide does not keep moving the eyes.
    eyesTweener.cancel();
    if (settle)
        eyesTweener = move(eyesGroup, {.y = kEyesRest.y}, 200, Ease::OutExpo);
}

// Changes neither the alpha of the eye groups nor the height of eyesGroup, so smileyEyes still
// decides which pair shows and where.
void PlayerKidView::resetEyes() {
    eyeLeft.group.x = -20;
    eyeRight.group.x = 21;
    eyesGroup.yScale = 1;
    for (Eye* eye : {&eyeLeft, &eyeRight}) {
        eye->pupil.setSize(9, 12);
        eye->shine1.alpha = 1;
        eye->shine2.alpha = 0;
        eye->pupilGroup.setScale(1);
        eye->ball.y = 0;
        eye->ball.setSize(25, 32);
        eye->bag.alpha = 0;
        eye->bag.setWidth(25);
        eye->bag.y = 0;
        eye->upsetLid.alpha = 0;
        // These three are pointers used without a check, so both eyes must have been made with
        // them.
        eye->heavyLids->alpha = 0;
        eye->contentDown->alpha = 0;
        eye->contentUp->alpha = 0;
    }
}

// Slots the kid has no group for give null, which callers have to handle.
engine::Group* PlayerKidView::slotGroup(EquipSlot slot) {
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

// Indices count from 0, so bodies[2] is outline 3. The short list has 7 parts and the full one 11,
// adding the begging arm, the game arm and outlines 4 and 2.
std::vector<engine::Painted*> PlayerKidView::bodyColorParts(bool full) {
    std::vector<engine::Painted*> parts = {bodies[0], bodies[2], &footLeft, &footRight, &arm2, &arm1, &arm};
    if (full)
        parts.insert(parts.end(), {&hungryArm, &armGame, bodies[3], bodies[1]});
    return parts;
}

// The kid's own timers and tweens act on its parts, so they are stopped before the base tears the
// view down.
void PlayerKidView::cleanAndDestroy() {
    chewingTimer.cancel();
    for (auto& timer : createCrumbsTimer)
        timer.cancel();
    createCrumbsTimer.clear();
    releaseFoodTimer.cancel();
    screamTimer.cancel();
    eyesTweener.cancel();
    for (auto& tween : pattTweener)
        tween.cancel();
    for (auto& tween : askForFoodTweener)
        tween.cancel();
    cancelSleepTransitions();
    PlayerStageView::cleanAndDestroy();
}

} // namespace game

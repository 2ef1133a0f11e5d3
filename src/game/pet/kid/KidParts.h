// The kid's parts as the artist cut them: each picture's file, size, resting place and hinge, written once
// so that the kid on screen and its small portrait are assembled from the same pieces and register alike.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Tweens.h"
#include "game/pet/PetArt.h"

#include <string_view>

namespace game::kid {

/// Where a part hangs from, as a fraction of its width and height.
struct Hinge {
    float x = 0.5f;
    float y = 0.5f;
};
inline constexpr Hinge kCentre{};
inline constexpr Hinge kTopEdge{0.5f, 0};
inline constexpr Hinge kLeftEdge{0, 0.5f};
inline constexpr Hinge kRightEdge{1, 0.5f};
inline constexpr Hinge kTopRight{1, 0};
inline constexpr Hinge kBottomLeft{0, 1};
inline constexpr Hinge kBottomRight{1, 1};

/// One picture of the kid at rest.
struct Part {
    std::string_view name;
    std::string_view file;
    float width, height;
    float x, y;
    Hinge hinge = kCentre;
    float rotation = 0;
    float alpha = 1;
    /// Drawn mirrored, from the same picture.
    bool mirrored = false;
};

/// A clothes slot: an empty group that the wardrobe fills, placed on the body.
struct Slot {
    std::string_view name;
    float x, y;
};

// clang-format off
// The body, in drawing order.
inline constexpr Part kFart        {"fartImage", "fart", 28, 45, -1, -9, kTopEdge};
inline constexpr Part kFootLeft    {"footLeft", "foot", 23, 23, -23, -23, kTopEdge};
inline constexpr Part kFootRight   {"footRight", "foot", 23, 23, 23, -23, kTopEdge};
inline constexpr Part kTongue      {"tongue", "tongue", 68, 35, -30, -30, kLeftEdge, -45, 0};
inline constexpr Part kArmGame     {"armGame", "arm5", 41, 50, 32, -146, kBottomRight, 45, 0};
inline constexpr Part kArm2        {"arm2", "arm4", 40, 26, 35, -149, kBottomLeft, 0, 0};
inline constexpr Part kHungryArm   {"hungryArm", "arm2", 28, 22, 57, -58, kBottomRight, -90, 0};
inline constexpr Part kCheek2      {"cheek2", "cheek", 58, 47, 6, -75, kRightEdge, 0, 0, true};
inline constexpr Part kSuitEye     {"suitEye", "sute_eye", 25, 21, -31.5f, -125};
inline constexpr Part kCheek1      {"cheek1", "cheek", 58, 47, 14, -69, kRightEdge, 0, 0};
inline constexpr Part kArm1        {"arm1", "arm3", 40, 34, -55, -103, kTopRight, 0, 0};
inline constexpr Part kArm         {"arm", "arm1", 12, 40, -37, -54, kTopEdge};
inline constexpr Part kThermometer {"thermometer", "thermometer", 19, 62, 49, -73, kTopEdge, -35};

// In the dirt overlay, which lies at (0, -80).
inline constexpr Part kDirt1_2     {"dirtyImage1_2", "dirty1_2", 118, 137, 0, 0};
inline constexpr Part kDirt3       {"dirtyImage3", "dirty3", 118, 137, 0, 0};
inline constexpr Part kDirt4       {"dirtyImage4", "dirty4", 118, 137, -8, 27, kCentre, 90};
// In the eyes group, beside the two open eyes.
inline constexpr Part kLeftSmile   {"eyeLeftSmile", "eyesmile", 13, 8, -19, 2, kCentre, 0, 0};
inline constexpr Part kRightSmile  {"eyeRightSmile", "eyesmile", 13, 8, 31, 0, kCentre, 0, 0};
inline constexpr Part kLeftSleep   {"eyeLeftSleep", "eye_sleeping", 22, 9, -23, 5, kCentre, 0, 0};
inline constexpr Part kRightSleep  {"eyeRightSleep", "eye_sleeping", 22, 9, 25, 5, kCentre, 0, 0};

inline constexpr Slot kWingSlot    {"wingGroup", -54, -72};
inline constexpr Slot kAntennaSlot {"antennaGroup", -44, -132};
inline constexpr Slot kEarSlot     {"earGroup", -30, -124};
inline constexpr Slot kTaleSlot    {"taleGroup", -46, -31};
inline constexpr Slot kBellySlot   {"bellyGroup", -9.5f, -12};
inline constexpr Slot kStickerSlot {"stickerGroup", -20, -36};
inline constexpr Slot kGlassSlot   {"glassGroup", -36, -100};
inline constexpr Slot kPlushSlot   {"plushGroup", -68, -36};
// clang-format on

inline constexpr int kFaceCount = 9;
inline constexpr int kBodyCount = 4;
/// Face n (1 to 9), alpha 0: the view shows one at a time.
Part facePart(int face);
/// Body outline n (1 to 4), the suit with the opening the face shows through; alpha 0.
Part bodyPart(int body);

/// Where the eyes sit on the face while the kid stands.
inline constexpr engine::Point kEyesRest{12, -99};

engine::Image& addPart(PetArt& art, engine::Group& parent, const Part& part);
engine::Group& addSlot(engine::Group& parent, const Slot& slot);

/// One eye: the white, the pupil with its two shines and the bag under it, and the lids that moods lay over
/// it. The portrait has no drooping, heavy or content lids, so those may be missing.
struct Eye {
    engine::Group& group;
    engine::Image& bag;
    engine::Image& ball;
    engine::Group& pupilGroup;
    engine::Image& pupil;
    engine::Image& shine1;
    engine::Image& shine2;
    engine::Image* upperLid;
    engine::Image* heavyLids;
    engine::Image& upsetLid;
    engine::Image* contentDown;
    engine::Image* contentUp;
};

/// One line of a pose: a part, where it goes, in how many milliseconds, along which curve, after what wait.
struct Move {
    engine::Node& part;
    engine::TweenTo to;
    int ms;
    engine::Ease ease = engine::Ease::Linear;
    int delayMs = 0;
};

enum class Side { Left, Right };
/// The open eye of one side, with all its lids for the kid on screen or only the upset one for a portrait.
Eye addEye(PetArt& art, engine::Group& eyes, Side side, bool allLids);

} // namespace game::kid

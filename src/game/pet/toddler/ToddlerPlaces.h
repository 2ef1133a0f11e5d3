// Where the toddler's parts rest and where its faces and poses put them, in points from the floor point
// between its feet; up is negative y.
#pragma once

namespace game::toddler {

struct Place {
    float x;
    float y;
};

inline constexpr float kEyesRest = -62;
/// The open eyes' distance from the middle, and the closed eyes'.
inline constexpr float kEyeApart = 26;
inline constexpr float kSleepingEyeApart = 29;
/// The eyeballs sit a little outwards in their groups, so that the gaze's range is centred on them.
inline constexpr float kEyeBallShift = 3.5f;

inline constexpr Place kLeftArm{-55, -33};
inline constexpr Place kRightArm{55, -33};
inline constexpr Place kLeftShoulder{-46, -52};
inline constexpr Place kRightShoulder{46, -52};
inline constexpr Place kHungryShoulder{55, -44};
inline constexpr Place kMouth{0, -36};
inline constexpr Place kFartMouth{0, -50};
inline constexpr Place kCheeks{0, -39};
inline constexpr float kCrumbsY = -28;

// The thermometer's places, its end in the mouth.
inline constexpr Place kThermometerPlain{8, -32};
inline constexpr Place kThermometerSad{3, -33};
inline constexpr Place kThermometerDisregarded{2, -31};
inline constexpr Place kThermometerOpenMouth{14, -44};
inline constexpr Place kThermometerBegging{12, -46};
inline constexpr Place kThermometerSleeping{6, -33};

} // namespace game::toddler

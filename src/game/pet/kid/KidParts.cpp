/*
 * Turns the part and slot records into display nodes, which the caller places under a group of its
 * choice. facePart and bodyPart work out the record for a numbered picture, and addPart builds the
 * image from such a record or from one of the constants. addEye takes no record: it builds its
 * layers directly and returns an Eye that refers to the nodes, so it is valid only while they
 * live.
 */
#include "game/pet/kid/KidParts.h"

#include <string>

namespace game::kid {

namespace {

// The face and body names are kept alive by these tables, since a Part only points at its text.
constexpr std::string_view kFaceNames[kFaceCount] = {"face1", "face2", "face3", "face4", "face5",
                                                     "face6", "face7", "face8", "face9"};
constexpr std::string_view kBodyNames[kBodyCount] = {"body1", "body2", "body3", "body4"};
// Outlines have separate node and file names: the node body2 shows stroke2. For faces one name
// serves as both.
constexpr std::string_view kBodyFiles[kBodyCount] = {"stroke1", "stroke2", "stroke3", "stroke4"};

} // namespace

// Numbers start at 1, so face 1 reads entry 0; the index is not checked, and the caller must stay
// within 1 to 9.
Part facePart(int face) {
    const std::string_view name = kFaceNames[face - 1];
    // The open mouth needs a taller face; the sleeping one lies on its side.
    if (face == 6)
        return {name, name, 112, 109, 1, -86, kCentre, 0, 0};
    if (face == 7)
        return {name, name, 89.5f, 71.5f, 12, -40, kCentre, 90, 0};
    return {name, name, 111, 75, 9, -93, kCentre, 0, 0};
}

Part bodyPart(int body) {
    // The lying outline keeps its size but is turned 90 degrees and centred lower, at -46 instead
    // of -85, to go with face 7, which is turned the same way.
    if (body == 4)
        return {kBodyNames[3], kBodyFiles[3], 128, 153, 0, -46, kCentre, 90, 0};
    return {kBodyNames[body - 1], kBodyFiles[body - 1], 128, 153, -2, -85, kCentre, 0, 0};
}

engine::Image& addPart(PetArt& art, engine::Group& parent, const Part& part) {
    auto& image = art.image(parent, part.file, part.width, part.height, part.x, part.y);
    image.name = std::string(part.name);
    image.setAnchor(part.hinge.x, part.hinge.y);
    image.rotation = part.rotation;
    // Parts with alpha 0 are still created, so a pose can show them later by changing alpha alone.
    image.alpha = part.alpha;
    // The sign of xScale carries the mirroring, so later code that scales such a part must keep it
    // negative.
    if (part.mirrored)
        image.xScale = -1;
    return image;
}

engine::Group& addSlot(engine::Group& parent, const Slot& slot) {
    auto& group = parent.add<engine::Group>();
    group.name = std::string(slot.name);
    group.setPosition(slot.x, slot.y);
    return group;
}

Eye addEye(PetArt& art, engine::Group& eyes, Side side, bool allLids) {
    const bool left = side == Side::Left;
    const std::string prefix = left ? "left" : "right";
    auto& group = eyes.add<engine::Group>();
    group.name = left ? "eyeLeftGroup" : "eyeRightGroup";
    group.x = left ? -20 : 21;

    // The right eye's white sits a little further out than the left's, so that the kid looks ahead.
    const float ballX = left ? -3 : 4.5f;
    const float lidX = left ? -3 : 5;
    auto named = [&](engine::Image& image, std::string_view what) -> engine::Image& {
        image.name = prefix + std::string(what);
        return image;
    };
    auto& bag = named(art.image(group, "eyebag", 25, 19, ballX, 0), "EyeBag");
    bag.setAnchor(0.5f, 0); // hangs from the middle of the eye
    auto& ball = named(art.image(group, "eye", 25, 32, ballX, 0), "EyeBall");
    auto& pupilGroup = group.add<engine::Group>();
    pupilGroup.name = prefix + "PupilGroup";
    auto& pupil = named(art.image(pupilGroup, "pupil", 9, 12), "PupilImage");
    auto& shine1 = named(art.image(pupilGroup, "shine", 6, 6), "PupilShine1");
    auto& shine2 = named(art.image(pupilGroup, "shine2", 6, 6), "PupilShine2");

    engine::Image* upperLid = nullptr;
    engine::Image* heavyLids = nullptr;
    // Without all lids, these two pointers and the two content ones below stay null, while the
    // upset lid is made for both kinds of eye.
    if (allLids) {
        upperLid = &named(art.image(group, "eyelid", 25, 32, lidX, 0), "UpperLid");
        heavyLids = &named(art.image(group, "eyelids", 25, 32, lidX, 0), "EyeLids");
        if (!left) {
            upperLid->xScale = -1;
            heavyLids->xScale = -1;
        }
    }
    auto& upsetLid = named(art.image(group, "eyelid2", 38, 36, lidX, 0), "LidUpset");
    engine::Image* contentDown = nullptr;
    engine::Image* contentUp = nullptr;
    if (allLids) {
        contentDown = &named(art.image(group, "eyelid_sdw", 23, 32, ballX, 0), "SatisfactionDw");
        contentUp = &named(art.image(group, "eyelid_sup", 23, 32, ballX, 0), "SatisfactionUp");
    }
    // The values fill Eye by position, and several neighbours share a type, so a swapped pair such
    // as bag and ball would still compile.
    return {group,  bag,      ball,      pupilGroup, pupil,       shine1,
            shine2, upperLid, heavyLids, upsetLid,   contentDown, contentUp};
}

} // namespace game::kid

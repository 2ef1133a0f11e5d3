/*
 * Turns short names into pictures through the shared sheets and sets them into a parent as placed
 * images, so that callers need no paths. The pet's tweens start here too.
 */
#include "game/pet/PetArt.h"

#include "game/gui/Sheets.h"

#include <string>

namespace game {

engine::Picture PetArt::character(std::string_view name) {
    return sheets_.picture("assets/graphics/character/" + std::string(name) + ".png");
}

engine::Picture PetArt::frame(std::string_view sheet, std::string_view name) {
    return sheets_.frame(sheet, name);
}

engine::Picture PetArt::picture(const std::filesystem::path& file) {
    return sheets_.picture(file);
}

engine::Image& PetArt::image(engine::Group& parent, std::string_view name, float width, float height, float x,
                             float y) {
    auto& made = parent.add<engine::Image>(character(name), width, height);
    made.setPosition(x, y);
    return made;
}

engine::Image& PetArt::frameImage(engine::Group& parent, std::string_view sheet, std::string_view name,
                                  float width, float height, float x, float y) {
    auto& made = parent.add<engine::Image>(frame(sheet, name), width, height);
    made.setPosition(x, y);
    return made;
}

// The tag is what `cleanView` cancels by. A tween started straight on a node without it would not
// be reached there and could run on.
engine::TweenHandle petTween(engine::Node& node, const engine::TweenTo& to, engine::Duration time,
                             engine::Ease ease, engine::Duration delay) {
    return node.tween(to, time, {.ease = ease, .delay = delay, .tag = std::string(kPlayerTweener)});
}

} // namespace game

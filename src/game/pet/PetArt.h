// What every view of the pet draws and sounds with: the character's loose pictures, the frames of the
// sheets, and the pet's sound group. A picture the build did not bake stops the run with its name.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Tweens.h"

#include <filesystem>
#include <string_view>

namespace game {

class Sheets;
class SoundManager;

/// Every tween on the pet's parts carries this tag, so that releasing the pet cancels them all at once.
inline constexpr std::string_view kPlayerTweener = "playerTweener";
/// The sound group of the pet's voice and care.
inline constexpr std::string_view kZibuSounds = "zibu";

class PetArt {
public:
    PetArt(Sheets& sheets, SoundManager& sounds) : sheets_(sheets), sounds_(sounds) {}

    /// "assets/graphics/character/<name>.png".
    engine::Picture character(std::string_view name);
    engine::Picture frame(std::string_view sheet, std::string_view name);
    engine::Picture picture(const std::filesystem::path& file);

    /// An image of the character at `width` by `height`, placed at (x, y) in `parent`.
    engine::Image& image(engine::Group& parent, std::string_view name, float width, float height, float x = 0,
                         float y = 0);
    engine::Image& frameImage(engine::Group& parent, std::string_view sheet, std::string_view name,
                              float width, float height, float x = 0, float y = 0);

    Sheets& sheets() { return sheets_; }
    SoundManager& sounds() { return sounds_; }

private:
    Sheets& sheets_;
    SoundManager& sounds_;
};

/// A tween of the pet's: tagged, so that releasing the pet ends it.
engine::TweenHandle petTween(engine::Node& node, const engine::TweenTo& to, engine::Duration time,
                             engine::Ease ease = engine::Ease::Linear, engine::Duration delay = {});

} // namespace game

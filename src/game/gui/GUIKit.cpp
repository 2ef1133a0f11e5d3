/*
 * Connects the caches and buttons of the kit and adds texts directly to a parent group.
 */
#include "game/gui/GUIKit.h"

namespace game {

GUIKit::GUIKit(const engine::Platform& platform, SoundManager* sounds)
    : GUIKit(platform.files, platform.renderer.textures(), sounds) {}

// `buttons_` is given the other two members, so they must stay declared before it.
GUIKit::GUIKit(const engine::Files& files, engine::Textures& textures, SoundManager* sounds)
    : fonts_(files, textures), sheets_(files, textures), buttons_(fonts_, sheets_, sounds) {}

BitmapText& GUIKit::newBitmapText(engine::Group& parent, const BitmapTextOptions& options) {
    // The text keeps a reference to the cached font, so the kit must outlive it.
    return parent.add<BitmapText>(fonts_.get(options.font), options);
}

TwoLayerLabel& GUIKit::newTwoLayerLabel(engine::Group& parent, const TwoLayerLabelOptions& options) {
    return parent.add<TwoLayerLabel>(fonts_, options);
}

} // namespace game

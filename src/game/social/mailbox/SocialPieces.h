// What the mailbox's windows and the account windows draw alike: the stage another player's pet shows
// at, the small pets that stand side by side, blue texts, buttons and loading labels, places on a
// window's frame, and names cut to fit a row.
#pragma once

#include "engine/display/Group.h"
#include "game/core/ClassManager.h"
#include "game/core/GlobalData.h"
#include "game/gui/BitmapText.h"
#include "game/gui/ColorList.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"
#include "game/pet/PlayerController.h"
#include "game/pet/Stage.h"

#include <string>
#include <string_view>

namespace game {

namespace social {

/// The stage another player's pet is drawn at: a baby below level 5, a toddler below 10, else a kid.
Stage stageOfLevel(int level);

/// A small pet in `parent` at (x, y): `mirrored` turns it to face left.
engine::Group& addAvatar(ClassManager& classes, engine::Group& parent, Stage stage, const EquipRow& equip,
                         float x, float y, bool mirrored = false, AvatarMood mood = AvatarMood::none);
/// The player's own pet, as it is now.
engine::Group& addOwnAvatar(ClassManager& classes, engine::Group& parent, float x, float y,
                            AvatarMood mood = AvatarMood::none);

/// At most `maxBytes` bytes of `text`, never cutting a character in two.
std::string cutAtCharacter(std::string_view text, std::size_t maxBytes);

/// A text in ZibuRegular, tinted.
BitmapText& addText(ClassManager& classes, engine::Group& parent, const BitmapTextOptions& options,
                    engine::Color color);

/// An embossed panel `height` high in the middle, centred on `centreY`.
EmbossedSquare& addPanel(ClassManager& classes, engine::Group& parent, float height, float centreY);
/// A window's title, in its top rim.
TwoLayerLabel& addTitle(ClassManager& classes, GenericWindow& window, std::string_view key,
                        float fontSize = 24, engine::Color color = ColorList::boldBlueText);
/// A picture of the resources, `width` by `height`, at (x, y).
engine::Image& addPicture(ClassManager& classes, engine::Group& parent, const std::string& file, float width,
                          float height, float x = 0, float y = 0);

/// A small button titled by the text `key`, at (x, y).
SmallButton& addButton(ClassManager& classes, engine::Group& parent, ButtonColor color, std::string_view key,
                       float x, float y);
/// A loading label across the window, `y` down.
LoadingLabel& addLoading(ClassManager& classes, engine::Group& parent, float y);
/// Centres the lines of a text on `y`.
void centreOn(BitmapText& text, float y);

/// Where a window's title sits: in the top rim of a frame `size` high inside.
float titleY(float size);
/// Where a window's buttons sit: on the bottom rim.
float buttonsY(float size);

} // namespace social
} // namespace game

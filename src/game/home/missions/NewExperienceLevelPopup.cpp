/*
 * Pays the coins for a new level and works out which level each window stands for. A window
 * registers with LevelUpRewards as it is built and shows a provisional level; settle() then hands
 * out the real ones, from a zero-length timer or from the first collect, whichever comes first.
 * Collecting sends the mission event, adds the money, ends the popup and lets the scene check for
 * what comes next.
 */
#include "game/home/missions/NewExperienceLevelPopup.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::int64_t kLeastReward = 100;
constexpr std::int64_t kRewardPerLevel = 10;

// The window's layout, from its centre; its frame reaches 148 points up and down.
constexpr float kStarsY = -150;
constexpr float kTitleY = -95;
constexpr float kTextY = -18;
constexpr float kButtonY = 92;
constexpr float kPlateWidth = 146;
constexpr float kPlateHeight = 41;
constexpr float kCornerWidth = 21;
constexpr float kTagX = -46;
constexpr float kLabelX = 46;

void fill(BitmapText& text, engine::Color color) {
    text.setFillColor(color.r, color.g, color.b);
}

/// The collect button: a blue plate with the reward on a green tag and the label beside it.
engine::Group& newCollectButton(GUIKit& kit, engine::Group& parent, const std::string& label,
                                BitmapText*& amount) {
    // The button is returned, while the reward label goes out through amount, because its text
    // changes with the level and is set later by showLevel().
    auto& button = parent.add<engine::Group>();
    button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue"), kPlateWidth, kPlateHeight);
    auto& left = button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue_corner"),
                                           kCornerWidth, kPlateHeight);
    // The centre of an end piece lies half of both widths away, (146 + 21) / 2 = 83.5, so its
    // inner edge meets the plate's edge at 73.
    left.x = -(kPlateWidth + kCornerWidth) / 2;
    auto& right = button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue_corner"),
                                            kCornerWidth, kPlateHeight);
    right.x = (kPlateWidth + kCornerWidth) / 2;
    right.xScale = -1;
    auto& tag = button.add<engine::Image>(kit.sheets().frame("globalatlas", "store_green"), 83, 25);
    tag.x = kTagX;
    amount = &kit.newBitmapText(button, {.font = "ZibuRegular", .fontSize = 16, .width = 80, .x = kTagX});
    fill(*amount, ColorList::boldGreenText);
    kit.newBitmapText(button,
                      {.font = "ZibuRegular", .fontSize = 16, .width = 90, .text = label, .x = kLabelX});
    return button;
}

} // namespace

// With levels given up to 3 and 5 stored, this answers 4. When nothing is owed it answers the
// stored level, so a window still has something to show.
int LevelUpRewards::nextLevel() const {
    const int stored = data_.userData.expLevel;
    return givenUpTo_ < stored ? givenUpTo_ + 1 : stored;
}

void LevelUpRewards::add(NewExperienceLevelPopup& window) {
    waiting_.emplace_back(window);
    // Until then it shows what the window on top will take.
    window.showLevel(nextLevel());
    // The zero delay puts settling off until the windows of the same moment are built. Each window
    // asks for it, but the first call empties the list and the later ones find nothing to do.
    window.after(engine::Duration(0), [this] { settle(); });
}

// Walks from the newest window to the oldest. With 3 given and 5 stored, two windows built as A
// then B give B level 4 and A level 5.
void LevelUpRewards::settle() {
    auto waiting = std::exchange(waiting_, {});
    for (auto window = waiting.rbegin(); window != waiting.rend(); ++window) {
        // A window that is already gone uses up no level; the next one in line takes it.
        if (!*window)
            continue;
        const int level = nextLevel();
        // The maximum keeps the count from falling when nextLevel() answers a stored level below
        // what was already given.
        givenUpTo_ = std::max(givenUpTo_, level);
        (*window)->takeLevel(level);
    }
}

// The floor holds up to level 10, which pays 100; level 11 pays 110 and level 25 pays 250.
std::int64_t NewExperienceLevelPopup::rewardFor(int level) {
    return std::max(kLeastReward, kRewardPerLevel * level);
}

// The checks run upwards, so each range starts where the last one ended: 6 to 9 is the toddler
// text, and 11 or more the last one.
std::string_view NewExperienceLevelPopup::stageTextKey(int level) {
    if (level < 5)
        return "NewExpLevel_baby";
    if (level == 5)
        return "NewExpLevel_newtoddler";
    if (level < 10)
        return "NewExpLevel_toddler";
    if (level == 10)
        return "NewExpLevel_newkid";
    return "NewExpLevel_kid";
}

NewExperienceLevelPopup::NewExperienceLevelPopup(engine::Runtime& runtime, ClassManager& classes)
    : GenericWindow(runtime, classes.get<GUIKit>().sheets(), classes.currentScene(), kSize,
                    WindowColor::Blue),
      classes_(classes) {
    auto& kit = classes.get<GUIKit>();
    const auto& builder = classes.get<GUIBuilder>();
    const auto& texts = classes.get<UserText>();

    auto& starsBack =
        add<engine::Image>(kit.sheets().picture("assets/graphics/interface/stars.png"), 256, 111);
    starsBack.y = kStarsY;
    auto& star = add<engine::Image>(kit.sheets().frame("globalatlas", "star"), 103, 93);
    star.y = kStarsY;
    // The level, text and reward labels are created without their final words; showLevel() fills
    // them in.
    levelText_ = &kit.newTwoLayerLabel(*this, {.fontSize = 34, .color = ColorList::boldBlueText});
    levelText_->y = kStarsY + 4;

    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(*this, texts.translate("NewExpLevelTitle"), 24,
                                                               ColorList::boldBlueText);
    title.y = kTitleY;
    auto& textBackground = builder.createEmbossedSquareWithSize(*this, 34);
    textBackground.y = kTextY;
    windowText_ = &kit.newBitmapText(
        *this, {.font = "ZibuRegular", .fontSize = 16, .width = 230, .lineHeight = 18, .y = kTextY});
    fill(*windowText_, ColorList::boldBlueText);

    auto& button = newCollectButton(kit, *this, texts.translate("NewExpLevelButton"), rewardText_);
    button.y = kButtonY;
    button.onTap([this](const engine::Tap&) {
        getReward();
        return true;
    });

    // This must come after the three labels exist, because add() calls showLevel() at once and
    // that writes through their pointers, which start as null.
    classes.get<LevelUpRewards>().add(*this);
    classes.get<SoundManager>().playSound("levelup");
}

std::unique_ptr<GenericWindow> NewExperienceLevelPopup::newWindow(ClassManager& classes) {
    return std::make_unique<NewExperienceLevelPopup>(classes.runtime(), classes);
}

void NewExperienceLevelPopup::showLevel(int level) {
    level_ = level;
    levelText_->setText(std::to_string(level));
    windowText_->setText(classes_.get<UserText>().translate(stageTextKey(level)));
    rewardText_->setText("+" + std::to_string(rewardFor(level)));
}

// The event is logged here and not in showLevel(), so the provisional level shown while the window
// is built is not counted as reached.
void NewExperienceLevelPopup::takeLevel(int level) {
    showLevel(level);
    classes_.get<GameHooks>().logEvent("LevelUp", {{"NewLevel", std::to_string(level)}});
}

void NewExperienceLevelPopup::getReward() {
    if (paid_)
        return;
    // Set before anything else, so a second tap during the closing pays nothing.
    paid_ = true;
    // A tap may come before the zero-length timer. Settling first makes sure level_ is the
    // window's own level before the reward is worked out from it.
    classes_.get<LevelUpRewards>().settle();
    const auto reward = rewardFor(level_);
    classes_.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{"newLevel", 1});
    classes_.get<SoundManager>().playSound("positive");
    classes_.get<StatsController>().addDeltaToMoney(reward);
    popupEnded();
    if (auto* scene = classes_.currentScene())
        scene->checkInitEvents(true);
}

} // namespace game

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
                                std::int64_t reward) {
    auto& button = parent.add<engine::Group>();
    button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue"), kPlateWidth, kPlateHeight);
    auto& left = button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue_corner"),
                                           kCornerWidth, kPlateHeight);
    left.x = -(kPlateWidth + kCornerWidth) / 2;
    auto& right = button.add<engine::Image>(kit.sheets().frame("globalatlas", "label_blue_corner"),
                                            kCornerWidth, kPlateHeight);
    right.x = (kPlateWidth + kCornerWidth) / 2;
    right.xScale = -1;
    auto& tag = button.add<engine::Image>(kit.sheets().frame("globalatlas", "store_green"), 83, 25);
    tag.x = kTagX;
    auto& amount = kit.newBitmapText(button, {.font = "ZibuRegular",
                                              .fontSize = 16,
                                              .width = 80,
                                              .text = "+" + std::to_string(reward),
                                              .x = kTagX});
    fill(amount, ColorList::boldGreenText);
    kit.newBitmapText(button,
                      {.font = "ZibuRegular", .fontSize = 16, .width = 90, .text = label, .x = kLabelX});
    return button;
}

} // namespace

int LevelUpRewards::nextLevel() {
    const int stored = data_.userData.expLevel;
    shownUpTo_ = shownUpTo_ < stored ? shownUpTo_ + 1 : stored;
    return shownUpTo_;
}

std::int64_t NewExperienceLevelPopup::rewardFor(int level) {
    return std::max(kLeastReward, kRewardPerLevel * level);
}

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

std::unique_ptr<GenericWindow> NewExperienceLevelPopup::newWindow(ClassManager& classes) {
    auto& kit = classes.get<GUIKit>();
    const auto& builder = classes.get<GUIBuilder>();
    const auto& texts = classes.get<UserText>();
    const auto& hooks = classes.get<GameHooks>();
    const int level = classes.get<LevelUpRewards>().nextLevel();
    const auto reward = rewardFor(level);

    auto window = builder.newGenericWindowWithSizeAndColor(kSize, WindowColor::Blue);
    auto& content = *window;
    hooks.logEvent("LevelUp", {{"NewLevel", std::to_string(level)}});

    auto& starsBack =
        content.add<engine::Image>(kit.sheets().picture("assets/graphics/interface/stars.png"), 256, 111);
    starsBack.y = kStarsY;
    auto& star = content.add<engine::Image>(kit.sheets().frame("globalatlas", "star"), 103, 93);
    star.y = kStarsY;
    auto& levelText = kit.newTwoLayerLabel(
        content, {.text = std::to_string(level), .fontSize = 34, .color = ColorList::boldBlueText});
    levelText.y = kStarsY + 4;

    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(content, texts.translate("NewExpLevelTitle"),
                                                               24, ColorList::boldBlueText);
    title.y = kTitleY;

    auto& textBackground = builder.createEmbossedSquareWithSize(content, 34);
    textBackground.y = kTextY;
    auto& windowText = kit.newBitmapText(content, {.font = "ZibuRegular",
                                                   .fontSize = 16,
                                                   .width = 230,
                                                   .lineHeight = 18,
                                                   .text = texts.translate(stageTextKey(level)),
                                                   .y = kTextY});
    fill(windowText, ColorList::boldBlueText);

    auto& button = newCollectButton(kit, content, texts.translate("NewExpLevelButton"), reward);
    button.y = kButtonY;
    auto* popup = window.get();
    auto paid = std::make_shared<bool>(false);
    button.onTap([&classes, popup, reward, paid](const engine::Tap&) {
        if (*paid)
            return true;
        *paid = true;
        classes.get<GameHooks>().sendEvent(events::MissionEvent, MissionEventParams{"newLevel", 1});
        classes.get<SoundManager>().playSound("positive");
        classes.get<StatsController>().addDeltaToMoney(reward);
        popup->popupEnded();
        if (auto* scene = classes.currentScene())
            scene->checkInitEvents(true);
        return true;
    });

    classes.get<SoundManager>().playSound("levelup");
    return window;
}

} // namespace game

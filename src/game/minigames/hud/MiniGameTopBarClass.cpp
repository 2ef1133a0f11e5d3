/*
 * Builds a minigame's heads-up strip, dark start screen, pause menu and challenge panel under one
 * group, and runs them from the first tap to the restart or the way home. Building ends in `reset`
 * and `place`; `setupNewGame` then draws a challenge and slides its panel in, and only after that
 * does a tap fade the dark screen and start the scene's run. During the run, points, coins and
 * challenge events come in, and a settled challenge shows its panel for a moment. The panel's
 * height has one tween handle, `tweener3_`, so each new slide cancels the one before it. The dark
 * screen serves both the start and the pause, with `runStarted_` telling the two apart.
 */
#include "game/minigames/hud/MiniGameTopBarClass.h"

#include "engine/display/DrawList.h"
#include "game/core/GlobalData.h"
#include "game/data/UserText.h"
#include "game/gui/BitmapText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/kit/KitButtons.h"
#include "game/minigames/MiniGameScene.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::Color;
using engine::Ease;

constexpr const char* kSheet = MiniGameScene::kCommonSheet;

// A square, so the quarter turn of a rotated view leaves the covered area the same.
constexpr float kScreenSide = 600;
constexpr float kScreenOpacity = 0.65f;
constexpr auto kFadeTime = 500ms;
constexpr float kInstructionsBelow = 80;
constexpr float kPauseMenuAbove = 10;
constexpr float kPauseTitleAbove = 66;
constexpr float kPauseButtonSpacing = 80;

constexpr Color kScoreEdge = Color::rgb(0.04f, 0.32f, 0.04f);
constexpr Color kScoreFill = Color::rgb(0.69f, 0.9f, 0);
constexpr Color kCoinsEdge = Color::rgb(0.55f, 0.29f, 0.14f);
constexpr Color kCoinsFill = Color::rgb(1, 0.96f, 0.35f);
// The reward lies on the challenge panel's cream: the coins' yellow would vanish there, so it takes a dark
// orange face over a white halo.
constexpr Color kRewardEdge = Color::white();
constexpr Color kRewardFill = ColorList::orangeBoldColor;
constexpr float kCoinImageLeft = 60;
constexpr float kCoinJump = 1.3f;

// The need bars: the fill is anchored at its left end, 13 left of the bar's centre.
constexpr engine::Size kBarFill{42, 10};
constexpr float kFillLeft = -13;
constexpr float kIconLeft = 21;
constexpr Color kLow = Color::rgb(1, 0, 0);
constexpr Color kMiddling = Color::rgb(1, 0.9f, 0);
constexpr Color kGood = Color::rgb(0.5f, 0.82f, 0);

constexpr auto kPanelDelay = 1000ms;
constexpr auto kPanelSlide = 350ms;
constexpr auto kPanelOut = 300ms;
// These delays count from the moment a challenge is settled: the panel is in place at 350 ms, the
// medal or cross starts at 600, its sound comes at 600 for a failure or 800 for a success, and the
// panel leaves at 2500.
constexpr auto kResultDelay = 600ms;
constexpr auto kFailSound = 600ms;
constexpr auto kMedalSound = 800ms;
constexpr auto kPanelStays = 2500ms;

/// `top` is the view's top edge: minus half the short side sideways, minus half the height upright;
/// `length` is the side the strip runs along.
HudStripLayout stripLayout(bool rotated, int gameNum, float top, float length) {
    // Positions are relative to the view's centre, x along the strip and y across it. With a
    // length of 480, half is 240 and the pause button of games 1 and 2 sits at 214, 26 short of
    // the right end. The upright layout uses fixed offsets from the centre instead.
    const float half = length / 2;
    // Games 1 and 2 keep the strip of two lines at the left end of their long side.
    if (rotated && gameNum != 3)
        return {.score = {-half + 54, top + 18},
                .coins = {-half + 84, top + 48},
                .pause = {half - 26, top + 24},
                .barsX = 0,
                .barsY = top + 12,
                .barsScale = 1,
                .scoreSize = 24,
                .coinSize = 23,
                .pauseSize = 45};
    // Game 3's ship flies right up to the top edge: its strip keeps to one thin line, score and coins
    // first, the bars after them and the pause button at the end, so that the ship can stop below it.
    if (rotated)
        return {.score = {-half + 54, top + 9},
                .coins = {-half + 136, top + 11},
                .pause = {half - 24, top + 21},
                .barsX = half - 188,
                .barsY = top + 11,
                .barsScale = 0.85f,
                .scoreSize = 20,
                .coinSize = 19,
                .pauseSize = 38};
    // Game 4's board begins 42 points below the top of a 3:2 screen: the bars, a little smaller, leave
    // the pause button room at the right end of their line, and the score and coins take the line under
    // them, all above the board's first row.
    return {.score = {-100, top + 31},
            .coins = {20, top + 31},
            .pause = {138, top + 21},
            .barsX = -24,
            .barsY = top + 11,
            .barsScale = 0.8f,
            .scoreSize = 20,
            .coinSize = 18,
            .pauseSize = 36};
}

/// A label of two texts laid over each other: the bold edge in `edge` under the regular face in `fill`.
std::pair<BitmapText*, BitmapText*> overlaid(GUIKit& kit, engine::Group& parent, BitmapTextOptions options,
                                             Color edge, Color fill) {
    // `options` is a copy, so changing its font twice leaves the caller's untouched. The edge is
    // added first to lie under the face, and only the face reads as text because both carry the
    // same string. Whoever changes the label later must set both.
    options.font = "ZibuBold";
    auto& under = kit.newBitmapText(parent, options);
    under.setFillColor(edge.r, edge.g, edge.b);
    under.setReadsAsText(false);
    options.font = "ZibuRegular";
    auto& over = kit.newBitmapText(parent, options);
    over.setFillColor(fill.r, fill.g, fill.b);
    return {&under, &over};
}

} // namespace

MiniGameTopBarClass::MiniGameTopBarClass(ClassManager& classes)
    : Owner(classes.runtime()), classes_(classes) {}

// Null when the current scene is not a minigame, so each caller tests the result before using it.
MiniGameScene* MiniGameTopBarClass::scene() const {
    return dynamic_cast<MiniGameScene*>(classes_.runtime().scenes().current());
}

// Needs a bar that has been built, since the handle is dereferenced unchecked.
engine::Node& MiniGameTopBarClass::instructions() const {
    return *instructions_;
}

// The view is turned with the game, so its y axis runs along the screen's `left` measure when
// rotated and along `top` when upright. With 480 there, the top edge is -240 and the shown panel's
// centre is -176.
float MiniGameTopBarClass::onScreenPosY() const {
    const auto& screen = classes_.get<CustomFramework>();
    return (rotated_ ? -screen.left : -screen.top) / 2 + 64;
}
// The panel is 76 tall, so a centre 48 above the edge puts its lower side 10 outside: with 480,
// the centre is at -288 and the lower side at -250.
float MiniGameTopBarClass::onHidePosY() const {
    const auto& screen = classes_.get<CustomFramework>();
    return (rotated_ ? -screen.left : -screen.top) / 2 - 48;
}
// Measured from the bottom edge, to put the panel below the pause menu: 480 upright gives 120, 320
// sideways gives 104.
float MiniGameTopBarClass::pausePosY() const {
    const auto& screen = classes_.get<CustomFramework>();
    return rotated_ ? screen.left / 2 - 56 : screen.top / 2 - 120;
}

engine::Group& MiniGameTopBarClass::newMiniGameTopBarWithRotationForGameNum(engine::Group& parent,
                                                                            bool rotated, int gameNum) {
    // Both values are stored before anything is built, because the bar spacing and the panel
    // heights read `rotated_`, and `setupNewGame` later draws its challenge by `gameNum_`.
    gameNum_ = gameNum;
    rotated_ = rotated;
    cancelPanelMotion();
    // A fade left running would start a run at its end, so it is stopped before its screen is
    // removed with the old view.
    fade_.cancel();
    if (auto* old = view_.get())
        old->removeSelf();
    auto& view = parent.add<engine::Group>();
    view_ = view;
    const auto& screen = classes_.get<CustomFramework>();
    // Set before the build steps, which take the text, coin and pause button sizes from it;
    // `place` uses the positions.
    layout_ = rotated ? stripLayout(true, gameNum, -screen.left / 2, screen.top)
                      : stripLayout(false, gameNum, -screen.top / 2, screen.left);
    // The dark screen goes in first so that it lies behind the menu, the strip and the panel.
    // `place` comes last because it positions groups that the other steps create.
    buildScreen(view);
    buildPauseMenu(view);
    buildScore(view);
    buildPauseButton(view);
    buildChallengePanel(view);
    buildBars(view);
    reset();
    place();
    return view;
}

void MiniGameTopBarClass::buildScreen(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& screen = view.add<engine::Rectangle>(kScreenSide, kScreenSide);
    screen.setFillColor(0, 0, 0);
    screen.alpha = kScreenOpacity;
    screen.isVisible = false;
    screen.onTap([this](const engine::Tap&) { return onScreenTap(); });
    // The start reacts as soon as the finger goes down; a tap reported afterwards for the same
    // finger finds the fade active and does nothing. Returning true claims the later phases too,
    // so the screen keeps touches to itself while it is visible.
    screen.onTouch([this](const engine::Touch& touch) {
        if (touch.phase == engine::TouchPhase::Began)
            onScreenTap();
        return true;
    });
    blackScreen_ = screen;

    const auto line = fmt::format("\u00b7 {} \u00b7", classes_.get<UserText>().translate("TapToPlay"));
    auto& instructions = view.add<engine::Group>();
    instructions.y = kInstructionsBelow;
    kit.newBitmapText(instructions, {.font = "ZibuRegular", .fontSize = 16, .width = 300, .text = line});
    // Stays hidden until the challenge panel has slid in, which is also when a tap begins to
    // count.
    instructions.isVisible = false;
    instructions_ = instructions;
}

void MiniGameTopBarClass::buildPauseMenu(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& menu = view.add<engine::Group>();
    menu.y = -kPauseMenuAbove;
    auto& title = kit.newTwoLayerLabel(menu, {.text = classes_.get<UserText>().translate("Pause"),
                                              .fontSize = 22,
                                              .color = ColorList::boldBlueText});
    title.y = -kPauseTitleAbove;

    auto& home = kit.buttons().newEmptyButton(menu);
    home.add<engine::Image>(sheets.frame("globalatlas", "home_button"), 48, 48);
    home.x = -kPauseButtonSpacing;
    home.onTap = [this](KitButton&) { backToHome(); };
    homeButton_ = home;

    auto& play = kit.buttons().newEmptyButton(menu);
    play.add<engine::Image>(sheets.frame(kSheet, "play_button"), 56, 56);
    // The menu's play and restart play their own sounds.
    play.overrideSound = std::nullopt;
    // Play calls the same method as the strip's pause button: `pauseGame` toggles, and the menu is
    // visible only while paused.
    play.onTap = [this](KitButton&) { pauseGame(); };
    playButton_ = play;

    auto& restart = kit.buttons().newEmptyButton(menu);
    restart.add<engine::Image>(sheets.frame(kSheet, "restart"), 47, 47);
    restart.x = kPauseButtonSpacing;
    restart.overrideSound = std::nullopt;
    restart.onTap = [this](KitButton&) { restartGame(); };
    restartButton_ = restart;

    menu.isVisible = false;
    pauseGroup_ = menu;
}

void MiniGameTopBarClass::buildScore(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& score = view.add<engine::Group>();
    const BitmapTextOptions scoreText{.fontSize = layout_.scoreSize, .width = 100, .align = TextAlign::Left};
    auto [scoreEdge, scoreFill] = overlaid(kit, score, scoreText, kScoreEdge, kScoreFill);
    pointsEdge_ = *scoreEdge;
    pointsText_ = *scoreFill;
    pointsGroup_ = score;

    auto& coinsGroup = view.add<engine::Group>();
    auto& coin = coinsGroup.add<engine::Image>(kit.sheets().frame(kSheet, "coin_topgame"), layout_.coinSize,
                                               layout_.coinSize);
    coin.x = -kCoinImageLeft;
    coinImage_ = coin;
    // The count starts just right of the coin, whatever its length.
    auto [coinsEdge, coinsFill] = overlaid(
        kit, coinsGroup, {.fontSize = 16, .width = 100, .align = TextAlign::Left}, kCoinsEdge, kCoinsFill);
    coinsEdge_ = *coinsEdge;
    coinsText_ = *coinsFill;
    coinsGroup_ = coinsGroup;
}

void MiniGameTopBarClass::buildPauseButton(engine::Group& view) {
    auto& button = view.add<engine::Image>(classes_.get<GUIKit>().sheets().frame(kSheet, "pause"),
                                           layout_.pauseSize, layout_.pauseSize);
    button.onTap([this](const engine::Tap&) {
        pauseGame();
        return true;
    });
    // Claims the touch as well as the tap, so that pressing the button does not also count as a
    // touch on what lies behind it.
    button.onTouch([](const engine::Touch&) { return true; });
    pauseButton_ = button;
}

void MiniGameTopBarClass::buildChallengePanel(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    auto& panel = view.add<engine::Group>();
    panel.add<engine::Image>(sheets.frame(kSheet, "challenge_bg"), 310, 76);
    // The three icons share one spot, and their alphas decide which is seen. The medal is added
    // after the hole so that it lands on top of it.
    constexpr engine::Point kIcon{-125, -8};
    auto icon = [&](const char* frame) -> engine::Image& {
        auto& image = panel.add<engine::Image>(sheets.frame(kSheet, frame), 35, 40);
        image.setPosition(kIcon.x, kIcon.y);
        return image;
    };
    hole_ = icon("challenge_hole");
    medal_ = icon("challenge_medal");
    cross_ = icon("challenge_fail");
    auto& text = kit.newBitmapText(panel, {.font = "ZibuRegular",
                                           .fontSize = 16,
                                           .width = 224,
                                           .lineHeight = 18,
                                           .align = TextAlign::Left,
                                           .x = 22,
                                           .y = -20});
    const auto green = ColorList::normalGreenText;
    text.setFillColor(green.r, green.g, green.b);
    challengeText_ = text;
    // The text here only fills the label until `pickRandomChallengeForGameNum` writes the drawn
    // challenge's reward into both layers.
    auto [rewardEdge, rewardFill] =
        overlaid(kit, panel, {.fontSize = 14, .width = 80, .text = " +20 ", .x = 118, .y = 20}, kRewardEdge,
                 kRewardFill);
    rewardEdge_ = *rewardEdge;
    rewardText_ = *rewardFill;
    challengeGroup_ = panel;
}

void MiniGameTopBarClass::buildBars(engine::Group& view) {
    auto& sheets = classes_.get<GUIKit>().sheets();
    auto& bars = view.add<engine::Group>();
    const float spacing = rotated_ ? 66 : 64;
    for (int i = 0; i < 5; ++i) {
        auto& bar = bars.add<engine::Group>();
        // Centres the row on the middle bar: with a spacing of 64, the five bars stand at -128,
        // -64, 0, 64 and 128, edge to edge as each picture is 64 wide.
        bar.x = spacing * float(i - 2);
        bar.add<engine::Image>(sheets.frame(kSheet, "status_bg"), 64, 23);
        auto& fillGroup = bar.add<engine::Group>();
        fillGroup.setPosition(kFillLeft, -1);
        auto& fill = fillGroup.add<engine::Rectangle>(kBarFill.width, kBarFill.height);
        // Shifts the 42-wide fill by 21, so its left end lies on the group's origin. `updateView`
        // scales the group, not the rectangle, and the bar therefore shrinks towards its left end.
        // The frame and icon are added later to cover the fill.
        fill.x = kBarFill.width / 2;
        bar.add<engine::Image>(sheets.frame(kSheet, "status_frame"), 64, 23);
        // The icons are numbered from 1 in bar order, while `updateView` fills the bars in the
        // order of `kNeeds`; the two orders have to stay matched.
        auto& icon = bar.add<engine::Image>(sheets.frame(kSheet, fmt::format("icon{}", i + 1)), 16, 16);
        icon.x = -kIconLeft;
        fillGroups_[std::size_t(i)] = fillGroup;
        fills_[std::size_t(i)] = fill;
    }
    barsGroup_ = bars;
}

void MiniGameTopBarClass::place() {
    const auto& screen = classes_.get<CustomFramework>();
    auto& view = *view_;
    view.setPosition(screen.middleX, screen.middleY);
    // The whole view turns at once, so the layouts are written as if the strip always ran along
    // the top.
    view.rotation = rotated_ ? 90 : 0;
    const HudStripLayout& layout = layout_;
    pointsGroup_->setPosition(layout.score.x, layout.score.y);
    coinsGroup_->setPosition(layout.coins.x, layout.coins.y);
    pauseButton_->setPosition(layout.pause.x, layout.pause.y);
    barsGroup_->setPosition(layout.barsX, layout.barsY);
    barsGroup_->setScale(layout.barsScale);
    // The panel waits outside the edge until a challenge is shown.
    challengeGroup_->y = onHidePosY();
}

float MiniGameTopBarClass::stripDepth() const {
    const auto& screen = classes_.get<CustomFramework>();
    const float top = (rotated_ ? -screen.left : -screen.top) / 2;
    // Starting at the top edge makes the depth 0 when no part exists. The pause button is not
    // measured: with the edge at -160 and the lowest of score, coins and bars ending at -125, the
    // depth is 35.
    float lowest = top;
    for (const engine::Node* part : {static_cast<const engine::Node*>(pointsGroup_.get()),
                                     static_cast<const engine::Node*>(coinsGroup_.get()),
                                     static_cast<const engine::Node*>(barsGroup_.get())})
        if (part)
            lowest = std::max(lowest, engine::boxAround(part->placement(), part->extent()).bottom());
    return lowest - top;
}

void MiniGameTopBarClass::updateView() {
    const auto& stats = classes_.get<GlobalData>().userStats;
    for (std::size_t i = 0; i < kNeeds.size(); ++i) {
        auto* group = fillGroups_[i].get();
        auto* fill = fills_[i].get();
        if (!group || !fill)
            continue;
        const int v = stats[kNeeds[i]];
        // The extra hundredth keeps a sliver visible at 0, and the cap stops the fill at full
        // width: 0 gives 0.01, 50 gives 0.51, and both 99 and 100 give 1.
        group->xScale = std::min(float(v) * 0.01f + 0.01f, 1.f);
        // Both limits belong to the lower colour: 20 is still red, 21 to 45 yellow, and 46 upwards
        // green.
        const Color c = v <= 20 ? kLow : v <= 45 ? kMiddling : kGood;
        fill->setFillColor(c.r, c.g, c.b);
    }
}

void MiniGameTopBarClass::reset() {
    points_ = 0;
    coins_ = 0;
    // The hole, medal and cross are built together, so testing one handle covers all three.
    if (auto* hole = hole_.get()) {
        hole->alpha = 1;
        medal_->alpha = 0;
        cross_->alpha = 0;
    }
    challengeNum = 0;
    challengeComplete_ = false;
    challengeFailed_ = false;
    // With no challenge set, `checkChallenge` does nothing until the next one is drawn.
    challenge_.reset();
    progress_.reset();
    // Adding zero rewrites the labels from the cleared totals; for the coins it also plays the
    // coin's jump.
    addPoints(0);
    addCoins(0);
}

void MiniGameTopBarClass::addPoints(int n) {
    points_ += n;
    const auto text = fmt::format(" {} ", points_);
    for (auto* label : {pointsEdge_.get(), pointsText_.get()})
        if (label)
            label->setText(text);
}

void MiniGameTopBarClass::addCoins(int n) {
    coins_ += n;
    const auto text = fmt::format(" x {} ", coins_);
    for (auto* label : {coinsEdge_.get(), coinsText_.get()})
        if (label)
            label->setText(text);
    if (auto* coin = coinImage_.get()) {
        coin->setScale(kCoinJump);
        coin->tween({.scale = 1}, 500ms, Ease::OutElastic);
    }
}

void MiniGameTopBarClass::setupNewGame() {
    // Clears only the start gates. Points, coins and the challenge's complete and failed flags are
    // cleared by `reset`, which has to run before a new challenge is drawn.
    runStarted_ = false;
    tapArmed_ = false;
    fade_.cancel();
    if (auto* screen = blackScreen_.get()) {
        screen->isVisible = true;
        screen->alpha = kScreenOpacity;
    }
    pickRandomChallengeForGameNum(gameNum_);
    if (auto* panel = challengeGroup_.get()) {
        tweener3_.cancel();
        // Slides to 0, the middle of the view, rather than to the strip. The tap is armed at the
        // end of this slide, 1350 ms after the call, so the player sees the challenge before the
        // run can start.
        tweener3_ = panel->tween({.y = 0}, kPanelSlide, {.ease = Ease::OutBack, .delay = kPanelDelay});
        tweener3_.then([this] {
            if (auto* line = instructions_.get())
                line->isVisible = true;
            tapArmed_ = true;
        });
    }
    classes_.get<SceneCurtain>().hideCurtain();
}

bool MiniGameTopBarClass::onScreenTap() {
    // Ignores taps during a run or pause, before the panel has arrived, and while the fade is
    // already running, so one start gives one run. The tap is still claimed in those cases.
    if (runStarted_ || !tapArmed_ || fade_.active())
        return true;
    instructions_->isVisible = false;
    fade_ = blackScreen_->tween({.alpha = 0}, kFadeTime, Ease::OutQuint);
    fade_.then([this] {
        runStarted_ = true;
        blackScreen_->isVisible = false;
        // Restores the opacity once the screen is hidden, because `pauseGame` shows this same
        // screen again by its visibility alone.
        blackScreen_->alpha = kScreenOpacity;
        hideChallenge();
        fade_ = {};
        // This is the scene's `restartGame`, which begins the run; the bar's own method of that
        // name goes through the energy check and the curtain.
        if (auto* game = scene())
            game->restartGame();
    });
    return true;
}

void MiniGameTopBarClass::pickRandomChallengeForGameNum(int gameNum) {
    const auto rows = Challenges::forGame(gameNum);
    // Must come before the draw, which would otherwise be asked for a number from 1 to 0.
    if (rows.empty())
        throw std::out_of_range(fmt::format("minigame {} has no challenges", gameNum));
    // `challengeNum` counts from 1, hence the subtraction below: a draw of 3 reads the row at
    // index 2.
    challengeNum = classes_.runtime().randomInt(1, int(rows.size()));
    challenge_ = rows[std::size_t(challengeNum - 1)];
    if (auto* text = challengeText_.get())
        text->setText(classes_.get<UserText>().translate(challenge_->textKey));
    const auto reward = fmt::format(" +{} ", challenge_->reward());
    for (auto* label : {rewardEdge_.get(), rewardText_.get()})
        if (label)
            label->setText(reward);
}

void MiniGameTopBarClass::addChallengeEvent(ChallengeCounter counter) {
    progress_.addEvent(counter);
    checkChallenge();
}

void MiniGameTopBarClass::checkChallenge() {
    // A challenge settles once per run: after success or failure, later events are still recorded
    // but change neither the result nor the panel.
    if (challengeComplete_ || challengeFailed_ || !challenge_)
        return;
    switch (Challenges::check(*challenge_, progress_)) {
    case ChallengeState::open: break;
    case ChallengeState::complete:
        challengeComplete_ = true;
        showChallengeAnimated(false);
        break;
    case ChallengeState::failed:
        challengeFailed_ = true;
        showChallengeAnimated(true);
        break;
    }
}

int MiniGameTopBarClass::getChallengeReward() const {
    // Open and failed challenges pay 0. The result has to be read before `reset`, which drops the
    // challenge and its flag.
    return challengeComplete_ && challenge_ ? challenge_->reward() : 0;
}

void MiniGameTopBarClass::showChallenge() {
    tweener3_.cancel();
    if (auto* panel = challengeGroup_.get())
        tweener3_ = panel->tween({.y = onScreenPosY()}, kPanelSlide, Ease::OutBack);
}

void MiniGameTopBarClass::hideChallenge() {
    tweener3_.cancel();
    if (auto* panel = challengeGroup_.get())
        tweener3_ = panel->tween({.y = onHidePosY()}, kPanelOut, Ease::InBack);
}

void MiniGameTopBarClass::showChallengeAnimated(bool failed) {
    showChallenge();
    auto* hole = hole_.get();
    if (!hole)
        return;
    // Only a success brings the hole back, for the medal to drop into; a failure shows the cross
    // alone.
    hole->alpha = 0;
    medal_->alpha = 0;
    cross_->alpha = 0;
    auto& sounds = classes_.get<SoundManager>();
    if (failed) {
        // `sounds` refers to the manager's own object, not to a local copy, so the delayed call
        // can still use it after this method returns.
        after(kFailSound, [&sounds] { sounds.playSound("challengefail", "minigames"); });
        cross_->setScale(0.1f);
        tweener1_ =
            cross_->tween({.scale = 1, .alpha = 1}, 300ms, {.ease = Ease::OutBack, .delay = kResultDelay});
    } else {
        after(kMedalSound, [&sounds] { sounds.playSound("challenge", "minigames"); });
        hole->alpha = 1;
        medal_->setScale(1.4f);
        // Alpha and scale run as two tweens since their times and easings differ: the medal is
        // opaque after 300 ms but keeps bouncing from 1.4 down to 1 for 700. Each has a handle so
        // that a pause can stop both.
        tweener1_ = medal_->tween({.alpha = 1}, 300ms, {.ease = Ease::OutQuint, .delay = kResultDelay});
        tweener2_ = medal_->tween({.scale = 1}, 700ms, {.ease = Ease::OutBounce, .delay = kResultDelay});
    }
    // An earlier timer would otherwise pull the panel away too soon.
    hideTimer_.cancel();
    hideTimer_ = after(kPanelStays, [this] { hideChallenge(); });
}

void MiniGameTopBarClass::cancelPanelMotion() {
    // Leaves the panel wherever it was, so callers put it in place themselves: `pauseGame` sets
    // its height directly and a rebuild creates a new one.
    tweener1_.cancel();
    tweener2_.cancel();
    tweener3_.cancel();
    hideTimer_.cancel();
}

void MiniGameTopBarClass::pauseGame() {
    auto* game = scene();
    // Before the first tap and after the end of a run there is nothing to pause, and the dark
    // screen is then not to be toggled.
    if (!game || game->gameOver || !runStarted_)
        return;
    auto& sounds = classes_.get<SoundManager>();
    sounds.playSound("button");
    game->pauseGame();
    cancelPanelMotion();
    // The state is read back from the scene after the call instead of being kept here, so menu,
    // dark screen and button follow what the game did.
    const bool paused = game->isGamePaused;
    if (paused)
        sounds.playSound("pause");
    // Pausing shows the current challenge below the menu; resuming puts the panel straight outside
    // the edge, even if the pause interrupted its result.
    if (auto* panel = challengeGroup_.get())
        panel->y = paused ? pausePosY() : onHidePosY();
    if (auto* menu = pauseGroup_.get()) {
        menu->isVisible = paused;
        blackScreen_->isVisible = paused;
        pauseButton_->isVisible = !paused;
    }
}

void MiniGameTopBarClass::restartGame() {
    // Checked before any change, so without enough energy the pause menu stays open as it was.
    if (!classes_.get<StatsController>().checkIfEnoughEnergyToPlay())
        return;
    classes_.get<SoundManager>().playSound("positive");
    // The panel and menu are switched in the curtain's callback, so that their jump is not seen.
    classes_.get<SceneCurtain>().showCurtain([this] {
        if (auto* panel = challengeGroup_.get()) {
            panel->y = onHidePosY();
            pauseGroup_->isVisible = false;
            pauseButton_->isVisible = true;
        }
        // The replaced run pays nothing; the game resets this bar and prepares the next run.
        if (auto* game = scene())
            game->cleanGame(true);
    });
}

void MiniGameTopBarClass::backToHome() {
    classes_.get<SoundManager>().playSound("enterhome");
    // The curtain takes its direction from the game's global rotation, not from the bar's own
    // `rotated_`.
    const bool sideways = classes_.get<GlobalData>().gameRotation == 90;
    auto& scenes = classes_.runtime().scenes();
    // The home's pictures are read again while the curtain closes, and take the game's place once it covers.
    classes_.get<SceneCurtain>().showCurtain(
        [&scenes] { scenes.gotoScene(MiniGameScene::kHomeScene); }, sideways,
        SceneCurtain::Handover{.leaving = MiniGameScene::kSheetKeeper, .coming = MiniGameScene::kHomeScene});
}

} // namespace game

/*
 * Runs the chooser as an overlay: create reads the best scores and builds the view from back to
 * front, and willShow plays the entrance and adds the remaining cards in timed steps. Two
 * numberings run side by side: the place along the strip, which actualMinigame_ counts from 1, and
 * the game's own number, which kCardOrder gives for a place. onDrag moves the strip and picks the
 * place; snap then brings the strip, the dot and the score in line with it. A tapped card leaves
 * through startGame and the curtain, the home button through goHome.
 */
#include "game/minigames/chooser/MiniGamesOverlay.h"

#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/kit/KitButtons.h"
#include "game/gui/popups/PopupTable.h"
#include "game/minigames/MiniGameScene.h"
#include "game/services/GameHooks.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <fmt/format.h>

namespace game {
namespace {

using namespace std::chrono_literals;

// A release must have travelled this far to change the card, and the finger must not have turned back by
// this much before it.
constexpr float kSwipeThreshold = 50;
constexpr float kTurnBackTolerance = 10;
// Beyond either end the strip follows the finger this little.
constexpr float kEndDamping = 0.05f;
constexpr auto kSnapTime = 500ms;

constexpr engine::Size kCardSize{225, 256};
constexpr float kScoreBelowCentre = 120;
constexpr float kScoreLabelLeft = 24;
constexpr float kDotsBelowCentre = 164;
constexpr float kDotSpacing = 20;
constexpr engine::Color kDotBrown = engine::Color::rgb(0.57f, 0.18f, 0);
constexpr float kTitleFromTop = 80;
constexpr float kTitleSize = 36;
constexpr float kButtonsAboveBottom = 40;
constexpr float kHomeButtonX = 60;
constexpr float kHowToPlayFromRight = 106;
constexpr engine::Size kFlare{800, 800};
constexpr float kShrunk = 0.001f;
constexpr engine::Size kTouchArea{384, 568};
// The chooser opens on the first card and the edge of the second; the others lie beyond the screen's edge
// and the best score fades in later, so their pictures are read in the next steps, one a step, unseen.
constexpr int kCardsAtOnce = 2;
constexpr auto kPieceInterval = 20ms;
constexpr const char* kCommonSheet = MiniGameScene::kCommonSheet;

// Positions 1 to 4 lie at -30, -10, 10 and 30, which centres the row on its group. The 2.5 is the
// middle of 1 and 4 and has to change with the number of cards.
float dotX(int position) {
    return (float(position) - 2.5f) * kDotSpacing;
}

std::filesystem::path cardPicture(int game) {
    return fmt::format("assets/graphics/minigames/game{}.png", game);
}

} // namespace

MiniGamesOverlay::MiniGamesOverlay(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes) {}

std::string MiniGamesOverlay::sceneOfGame(int game) {
    return fmt::format("scripts.minigames.Game{}Scene", game);
}

// Finds a card by its game and not by its place: game 1 is the second card from the left. A number
// that kCardOrder does not hold throws. The last two cards can be asked for only after the timers
// set in willShow have built them.
KitButton& MiniGamesOverlay::card(int game) const {
    for (int i = 0; i < kNumCards; ++i)
        if (kCardOrder[std::size_t(i)] == game)
            return *cards_[std::size_t(i)];
    throw std::out_of_range(fmt::format("there is no minigame {}", game));
}

void MiniGamesOverlay::create(engine::Group& view, const std::any& /*params*/) {
    const auto rows = classes_.get<DatabaseManager>().getValues({.table = "minigames"});
    // Cleared first, so that nothing stays from an earlier create. The index is the game less 1,
    // not the place; without a row all four stay empty.
    bestScores_ = {};
    if (!rows.empty())
        for (int game = 1; game <= kNumCards; ++game)
            bestScores_[std::size_t(game - 1)] = rows.front()[fmt::format("minigame{}", game)].integer();
    actualMinigame_ = 1;
    drag_ = {};

    auto& sheets = classes_.get<GUIKit>().sheets();
    // The largest of the chooser's pictures is read beside the run.
    sheets.prefetch({kCommonSheet});

    const auto& screen = classes_.get<CustomFramework>();
    auto& background =
        view.add<engine::Image>(sheets.frame("globalatlas", "flare"), kFlare.width, kFlare.height);
    background.setPosition(screen.middleX, screen.middleY);
    background.setScale(kShrunk);
    background.isVisible = false;
    background_ = background;

    // What is added later lies on top. The touch area therefore comes last, so that it also sees a
    // drag that starts on a card or a button.
    buildStrip(view);
    buildScorePanel(view);
    buildDots(view);
    buildTitle(view);
    buildButtons(view);
    buildTouchArea(view);
}

void MiniGamesOverlay::buildStrip(engine::Group& view) {
    const auto& screen = classes_.get<CustomFramework>();
    // Scrolling moves this group's x alone; the cards keep fixed places inside it.
    auto& strip = view.add<engine::Group>();
    strip.setPosition(screen.middleX, screen.middleY);
    selectorGroup_ = strip;
    for (int place = 0; place < kCardsAtOnce; ++place)
        buildCard(place);
}

void MiniGamesOverlay::buildCard(int place) {
    auto& kit = classes_.get<GUIKit>();
    const int game = kCardOrder[std::size_t(place)];
    auto& card = kit.buttons().newEmptyButton(*selectorGroup_);
    card.add<engine::Image>(kit.sheets().picture(cardPicture(game)), kCardSize.width, kCardSize.height);
    // Places 0 to 3 lie at 0, 260, 520 and 780, with a gap of 35 between cards 225 wide. As x is
    // relative to the strip, a card added while the strip slides in still lands where it belongs.
    card.x = float(place) * kCardPitch;
    card.name = fmt::format("game{}", game);
    // Every card answers, the neighbours' edges too.
    card.onTap = [this, game](KitButton&) { startGame(game); };
    cards_[std::size_t(place)] = card;
}

void MiniGamesOverlay::buildScorePanel(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    const auto& screen = classes_.get<CustomFramework>();
    auto& panel = view.add<engine::Group>();
    panel.setPosition(screen.middleX, screen.middleY + kScoreBelowCentre);
    auto& label = kit.newBitmapText(panel, {.font = "ZibuRegular",
                                            .fontSize = 16,
                                            .width = 120,
                                            .align = TextAlign::Right,
                                            .x = -kScoreLabelLeft});
    pointsLabel_ = label;
    pointsGroup_ = panel;
    // Gives the label its first text, the best score of game 4, which stands at the first place.
    // The dot is not built at this point, which snap allows for by testing its handles.
    snap();
}

// Runs from a timer in willShow, when the label is already in the panel. Hence the insertion at
// index 0: appended, the badge would cover the score.
void MiniGamesOverlay::buildBadge() {
    // Beneath the score.
    pointsGroup_->addAt<engine::Image>(0, classes_.get<GUIKit>().sheets().frame(kCommonSheet, "points"), 89,
                                       44);
}

void MiniGamesOverlay::buildDots(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    const auto& screen = classes_.get<CustomFramework>();
    auto& dots = view.add<engine::Group>();
    dots.setPosition(screen.middleX, screen.middleY + kDotsBelowCentre);
    for (int position = 1; position <= kNumCards; ++position) {
        auto& place = dots.add<engine::Image>(kit.sheets().frame("globalatlas", "nav_dot"), 10, 10);
        place.x = dotX(position);
        place.setFillColor(kDotBrown.r, kDotBrown.g, kDotBrown.b);
    }
    // The marker is 7 wide on a dot of 10, so a brown rim stays visible around it. It is added
    // after the four dots in order to lie over them.
    auto& dot = dots.add<engine::Image>(kit.sheets().frame("globalatlas", "nav_dot"), 7, 7);
    dot.x = dotX(actualMinigame_);
    dot_ = dot;
    navigatorGroup_ = dots;
}

void MiniGamesOverlay::buildTitle(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    const auto& screen = classes_.get<CustomFramework>();
    const auto title = classes_.get<UserText>().translate("MinigamesOverlayTitle");
    auto& group = view.add<engine::Group>();
    group.setPosition(screen.middleX, kTitleFromTop);
    const auto brown = ColorList::brownText;
    // The title is drawn three times: a faint copy 2 lower as its shadow, a bold brown copy as its
    // edge, and the regular face on top. Only the face is left to read as text, or the title would
    // count three times.
    auto& shadow = kit.newBitmapText(
        group, {.font = "ZibuBold", .fontSize = kTitleSize, .text = title, .x = -0.5f, .y = 2});
    shadow.setFillColor(brown.r, brown.g, brown.b);
    shadow.alpha = 0.4f;
    shadow.setReadsAsText(false);
    auto& edge =
        kit.newBitmapText(group, {.font = "ZibuBold", .fontSize = kTitleSize, .text = title, .x = 2.5f});
    edge.setFillColor(brown.r, brown.g, brown.b);
    edge.setReadsAsText(false);
    kit.newBitmapText(group, {.font = "ZibuRegular", .fontSize = kTitleSize, .text = title});
    titleGroup_ = group;
}

void MiniGamesOverlay::buildButtons(engine::Group& view) {
    auto& kit = classes_.get<GUIKit>();
    auto& sheets = kit.sheets();
    const auto& screen = classes_.get<CustomFramework>();

    auto& home = kit.buttons().newEmptyButton(view);
    home.add<engine::Image>(sheets.frame("globalatlas", "home_button"), 48, 48);
    // As y grows downwards, screen.top is the lower edge here, and the button rests 40 above it.
    home.setPosition(kHomeButtonX, screen.top - kButtonsAboveBottom);
    home.onTap = [this](KitButton&) { goHome(); };
    backToHomeButton_ = home;

    auto& howTo = kit.buttons().newEmptyButton(view);
    howTo.add<engine::Image>(sheets.frame("globalatlas", "label_blue"), 90, 41);
    auto& leftCorner = howTo.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 41);
    leftCorner.x = -55.5f;
    auto& rightCorner = howTo.add<engine::Image>(sheets.frame("globalatlas", "label_blue_corner"), 21, 41);
    rightCorner.x = 55.5f;
    // One corner picture serves both ends; the negative scale mirrors it.
    rightCorner.xScale = -1;
    auto& label = kit.newBitmapText(howTo, {.font = "ZibuRegular",
                                            .fontSize = 16,
                                            .text = classes_.get<UserText>().translate("HowToPlayButton")});
    const auto blue = ColorList::boldBlueText;
    label.setFillColor(blue.r, blue.g, blue.b);
    // In the same way screen.left serves as the right-hand edge, from which the distance is
    // counted back.
    howTo.setPosition(screen.left - kHowToPlayFromRight, screen.top - kButtonsAboveBottom);
    // The game is looked up at the tap and not when the button is built, so the popup explains
    // whichever card is centred by then.
    howTo.onTap = [this](KitButton&) {
        openPopup(classes_, popups::howToPlay, HowToPlayParams{.game = centredGame()});
    };
    howToPlayButton_ = howTo;
}

void MiniGamesOverlay::buildTouchArea(engine::Group& view) {
    const auto& screen = classes_.get<CustomFramework>();
    auto& area = view.add<engine::Rectangle>(kTouchArea.width, kTouchArea.height);
    area.setPosition(screen.middleX, screen.middleY);
    // Not drawn, yet still hit by touches.
    area.isVisible = false;
    area.isHitTestable = true;
    // Only touches: taps pass on to the cards and buttons beneath.
    area.onTouch([this](const engine::Touch& touch) { return onDrag(touch); });
    touchListener_ = area;
}

// Parts are set to a starting point and tweened to their resting place. The delays order the
// entrance: the strip and the buttons start at 200 ms, the title at 300, the score and the dots at
// 600.
void MiniGamesOverlay::willShow() {
    const auto& screen = classes_.get<CustomFramework>();
    auto& strip = *selectorGroup_;
    strip.x = screen.left * 1.5f;
    strip.tween({.x = screen.middleX}, 500ms, {.ease = engine::Ease::OutExpo, .delay = 200ms});

    auto& title = *titleGroup_;
    title.y = -kTitleFromTop;
    title.tween({.y = kTitleFromTop}, 500ms, {.ease = engine::Ease::OutExpo, .delay = 300ms});

    for (KitButton* button : {backToHomeButton_.get(), howToPlayButton_.get()}) {
        button->y = screen.top + kButtonsAboveBottom;
        button->tween({.y = screen.top - kButtonsAboveBottom}, 500ms,
                      {.ease = engine::Ease::OutBack, .delay = 200ms});
    }
    for (engine::Group* faded : {pointsGroup_.get(), navigatorGroup_.get()}) {
        faded->alpha = 0;
        faded->tween({.alpha = 1}, 200ms, {.ease = engine::Ease::OutQuad, .delay = 600ms});
    }

    auto& background = *background_;
    background.isVisible = true;
    background.tween({.scale = 1}, 1000ms, engine::Ease::OutExpo);

    // Places 2 and 3 follow after 20 and 40 ms and the badge after 60, long before the score panel
    // begins to fade in.
    for (int place = kCardsAtOnce; place < kNumCards; ++place)
        whileShown().after(kPieceInterval * (place - kCardsAtOnce + 1), [this, place] { buildCard(place); });
    whileShown().after(kPieceInterval * (kNumCards - kCardsAtOnce + 1), [this] { buildBadge(); });
}

void MiniGamesOverlay::didShow() {
    classes_.get<SoundManager>().playSound("enterminigames");
}

void MiniGamesOverlay::destroy() {
    // Lets go of the old view's tween and cards, so that a later create starts without them.
    snapTween_ = {};
    cards_ = {};
}

bool MiniGamesOverlay::onDrag(const engine::Touch& touch) {
    auto& input = runtime().input();
    auto* area = touchListener_.get();
    // Measured in the view and not in the strip: the strip moves with the finger, and a distance
    // taken inside it would be falsified by its own movement.
    const float x = view().toLocal(touch.at).x;
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // The focus marks this touch as the area's own; further phases of a touch without it
        // change nothing.
        input.setFocus(area, touch.id);
        drag_ = {.startX = x, .previousX = x, .smallestX = x, .largestX = x};
        return true;
    case engine::TouchPhase::Moved: {
        if (input.focus(touch.id) != area)
            return true;
        // The strip may still be snapping when it is caught again, and the tween would go on
        // writing x against the finger.
        snapTween_.cancel();
        const float delta = x - drag_.previousX;
        drag_.previousX = x;
        drag_.smallestX = std::min(drag_.smallestX, x);
        drag_.largestX = std::max(drag_.largestX, x);

        const auto& screen = classes_.get<CustomFramework>();
        auto& strip = *selectorGroup_;
        // With four cards this is middleX - 780, where the last card is centred.
        const float lastRest = screen.middleX - float(kNumCards - 1) * kCardPitch;
        // At the first card only pulling further out is damped; at the last every move beyond its place.
        const bool pastFirst = actualMinigame_ == 1 && strip.x > screen.middleX && delta > 0;
        const bool pastLast = actualMinigame_ == kNumCards && strip.x < lastRest;
        // Past an end a step of 40 moves the strip by only 2.
        strip.x += (pastFirst || pastLast) ? kEndDamping * delta : delta;
        return true;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
        if (input.focus(touch.id) != area)
            return true;
        // Take a drag from 200 out to 120. Released at 125 it has a total of -75 and turned back
        // 5, so the next card is chosen. Released at 135 it turned back 15: the sound plays, but
        // the card stays. At the ends min and max keep the place within 1 to kNumCards.
        const float total = x - drag_.startX;
        auto& sounds = classes_.get<SoundManager>();
        if (total < -kSwipeThreshold) {
            sounds.playSound("slide");
            if (x - drag_.smallestX < kTurnBackTolerance)
                actualMinigame_ = std::min(actualMinigame_ + 1, kNumCards);
        } else if (total > kSwipeThreshold) {
            sounds.playSound("slide");
            if (drag_.largestX - x < kTurnBackTolerance)
                actualMinigame_ = std::max(actualMinigame_ - 1, 1);
        }
        drag_ = {};
        input.setFocus(nullptr, touch.id);
        // Needed even when the place has not changed, since the drag has left the strip somewhere
        // between its resting points.
        snap();
        return true;
    }
    }
    return true;
}

void MiniGamesOverlay::snap() {
    if (auto* strip = selectorGroup_.get()) {
        const auto& screen = classes_.get<CustomFramework>();
        // Place 3 puts the strip at middleX - 520, which brings the card at 520 to the middle.
        snapTween_ = strip->tween({.x = screen.middleX - float(actualMinigame_ - 1) * kCardPitch}, kSnapTime,
                                  engine::Ease::OutExpo);
    }
    if (auto* dot = dot_.get())
        dot->x = dotX(actualMinigame_);
    if (auto* label = pointsLabel_.get()) {
        // Scores are stored by game: the first place holds game 4 and so reads index 3. A game
        // without a saved score shows 0.
        const auto& best = bestScores_[std::size_t(centredGame() - 1)];
        label->setText(best ? numberText(double(*best)) : "0");
    }
}

// Both checks come before the event and the sound, so a start that is refused here logs nothing
// and does not touch the curtain.
void MiniGamesOverlay::startGame(int game) {
    if (!classes_.get<StatsController>().checkIfEnoughEnergyToPlay())
        return;
    auto& scenes = runtime().scenes();
    const auto scene = sceneOfGame(game);
    // A game that this build does not have yet leaves the chooser open, as if the card were not there.
    if (!scenes.has(scene))
        return;
    classes_.get<GameHooks>().logEvent("StartMinigame", {{"MinigameNum", std::to_string(game)}});
    classes_.get<SoundManager>().playSound("positive");
    // The game's sheets and sounds are read while the curtain closes, and its sheets take the home's place
    // once the curtain hides the home, so that its scene is built without waiting.
    classes_.get<SoundManager>().prefetchScene(MiniGameScene::kSoundGroup);
    // Games 1 to 3 get the sideways curtain, game 4 the other one.
    const bool sideways = game != 4;
    // The callback may run after this method has returned, so it holds the scene's name by value.
    // The scenes object belongs to the runtime and can be held by reference.
    classes_.get<SceneCurtain>().showCurtain([&scenes, scene] { scenes.gotoScene(scene); }, sideways,
                                             SceneCurtain::Handover{.leaving = MiniGameScene::kHomeScene,
                                                                    .coming = MiniGameScene::kSheetKeeper,
                                                                    .set = MiniGameScene::keptSheets(game)});
}

void MiniGamesOverlay::goHome() {
    classes_.get<SoundManager>().playSound("enterhome");
    // The handles are of different types, while a braced list in a range-based for needs one
    // common type; hence the casts to Node.
    for (engine::Node* shown :
         {static_cast<engine::Node*>(titleGroup_.get()), static_cast<engine::Node*>(selectorGroup_.get()),
          static_cast<engine::Node*>(pointsGroup_.get()), static_cast<engine::Node*>(navigatorGroup_.get()),
          static_cast<engine::Node*>(backToHomeButton_.get()),
          static_cast<engine::Node*>(howToPlayButton_.get())})
        shown->isVisible = false;
    auto& scenes = runtime().scenes();
    // With all the rest hidden at once, only the flare is left to shrink. The overlay is hidden
    // when that tween ends; called directly, hideOverlay would cut the 600 ms short.
    background_->tween({.scale = kShrunk}, 600ms, engine::Ease::OutQuint).then([&scenes] {
        scenes.hideOverlay();
    });
}

} // namespace game

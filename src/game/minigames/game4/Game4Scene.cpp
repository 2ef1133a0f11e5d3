/*
 * Draws the column puzzle and turns touches and frames into calls on the rules. A tap or a push
 * changes the board inside rules_ at once; play then takes the resulting events and spreads them
 * over timers in playback_, while busyUntil_ holds back further taps and the push countdown.
 * Scores reported by the rules wait in scores_, tied to the event they followed. buildGame has to
 * come first, since the steps of a run use the groups, decor_ and factory_ it makes.
 */
#include "game/minigames/game4/Game4Scene.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "game/core/ClassManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"

#include <algorithm>

namespace game::game4 {
namespace {

using namespace std::chrono_literals;
using engine::Duration;

constexpr int kShakeReach = 4;
constexpr int kTrembleEvery = 4;
constexpr float kTrembleShift = 2;
constexpr float kPetBelowMiddle = 230;
// Matches the column that BoardRules::restart gives the pet. With another value the pet would be
// drawn away from the column taps act on until a drag moved it.
constexpr int kStartColumn = 4;

} // namespace

Game4Scene::Game4Scene(engine::Runtime& runtime, ClassManager& classes)
    : MiniGameScene(runtime, classes, kMinigameNum), kit_(classes.get<GUIKit>()), playback_(runtime),
      rules_(runtime.random(), ScoreHooks{[this](int n) {
                                              // The count of pending events ties a score to the
                                              // event before it: with three events waiting the
                                              // score stores 3, and play looks up the time of
                                              // index 2. A stored 0 means no event came first, and
                                              // the score shows at once.
                                              record({rules_.pendingEvents(), n, 0, {}});
                                          },
                                          [this](int n) {
                                              record({rules_.pendingEvents(), 0, n, {}});
                                          },
                                          [this](ChallengeCounter c) {
                                              record({rules_.pendingEvents(), 0, 0, c});
                                          }}) {}

Game4Scene::~Game4Scene() = default;

// The scene is built back to front: pool, sky, stripes, pet, board, effects, aim, and the touch area; the
// top bar goes over all of it.
void Game4Scene::buildGame(engine::Group& view) {
    const auto& screen = classes().get<CustomFramework>();
    decor_ = std::make_unique<Game4Decor>(runtime(), kit_, screen);
    runStarted_ = false;
    shakeCount_ = 0;

    auto& pool = view.add<engine::Group>();
    pool.isVisible = false;
    poolGroup_ = pool;
    decor_->buildBackdrop(view);
    decor_->shuffleClouds();
    decor_->buildStripes(view);
    auto& petGroup = view.add<engine::Group>();
    petGroup.x = decor_->screenX(0);
    petGroup_ = petGroup;
    auto& board = view.add<engine::Group>();
    // Kept because tremble shifts the board and needs the exact value to come back to.
    boardRestX_ = decor_->screenX(0);
    board.setPosition(boardRestX_, decor_->screenY(0));
    gameGroup_ = board;
    decor_->buildEffects(view);
    decor_->buildAim(view);

    auto& area = view.add<engine::Rectangle>(384, 568);
    area.setPosition(screen.middleX, screen.middleY);
    area.isVisible = false;
    area.isHitTestable = true;
    touchArea_ = area;

    factory_ = std::make_unique<Game4Factory>(classes(), pool, board);
    factory_->createPool(rules_.board());
}

void Game4Scene::startListening() {
    touchArea_->onTouch([this](const engine::Touch& touch) { return onTouch(touch); });
    frameListener_.start();
}

void Game4Scene::stopListening() {
    if (touchArea_)
        touchArea_->onTouch(nullptr);
    frameListener_.stop();
}

void Game4Scene::prepareFirstRun() {
    cleanField();
}

// A run: the board empties, three rows pop in, and the countdown to the first push starts.
void Game4Scene::resetRun() {
    playback_.cancelAll();
    scores_.clear();
    // isProcessing uses a strict less-than, so the present time ends any wait left over from the
    // last run.
    busyUntil_ = runtime().time();
    shakeCount_ = 0;
    trembleFrames_ = 0;
}

void Game4Scene::startRun() {
    runStarted_ = true;
    decor_->hideBeam();
    // restart queues 21 enter events, three rows in seven columns; play has to follow to take them
    // and put the pieces on screen.
    rules_.restart();
    play(false);
}

void Game4Scene::cleanField() {
    // Timers go first, as a leftover one could still act on a piece that is about to return to the
    // pool.
    playback_.cancelAll();
    scores_.clear();
    rules_.clear();
    for (auto* piece : factory_->onBoard())
        piece->insertInPool();
    gameGroup_->x = boardRestX_;
    view().x = 0;
    placePet();
    // Nothing of the last run's aim is left: a new run starts with the plain white arrow.
    decor_->tintAim({});
    decor_->showLaserAim(false);
    decor_->hideBeam();
}

void Game4Scene::showBoardAsItIs() {
    // Waiting events are dropped, because the views are set from the cells below and not from
    // moves.
    rules_.takeEvents();
    for (auto* shown : factory_->onBoard())
        shown->insertInPool();
    // A held piece is in no cell, so its view stays in the pool.
    for (int id : rules_.board().inCells()) {
        const auto& placed = rules_.board().piece(id);
        auto& shown = piece(id);
        shown.insertInGame();
        shown.cancelTweens();
        shown.setScale(1);
        shown.setPosition(float(columnX(placed.column)), float(rowY(placed.row)));
    }
}

void Game4Scene::cleanForNextRun() {
    decor_->shuffleClouds();
}

void Game4Scene::stopRun() {
    playback_.cancelAll();
    view().x = 0;
}

void Game4Scene::placePet() {
    auto& pet = factory_->createPlayer();
    petGroup_->insert(pet);
    pet.setPosition(float(columnX(kStartColumn)), classes().get<CustomFramework>().middleY + kPetBelowMiddle);
    pet_ = pet;
    decor_->aimAt(float(columnX(kStartColumn)));
}

bool Game4Scene::isProcessing() const {
    return runtime().time() < busyUntil_;
}

void Game4Scene::busyFor(Duration length) {
    // A wait can be lengthened but not cut short: asking for 200 ms while 600 ms remain keeps the
    // 600.
    busyUntil_ = std::max(busyUntil_, runtime().time() + length);
}

void Game4Scene::at(Duration when, std::function<void()> action) {
    // Zero runs inside this call and not on a timer, so a piece that enters at once is placed
    // before play handles the next event.
    if (when <= Duration::zero())
        action();
    else
        playback_.after(when, std::move(action));
}

void Game4Scene::record(Score score) {
    scores_.push_back(score);
}

// Drag sideways to walk the pet under another column; a touch that never walked is a tap.
bool Game4Scene::onTouch(const engine::Touch& touch) {
    if (isGamePaused || gameOver || !runStarted_)
        return true;
    auto& input = runtime().input();
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        input.setFocus(touchArea_.get(), touch.id);
        drag_.begin(touch.at.x);
        break;
    case engine::TouchPhase::Moved:
        drag_.move(touch.at.x);
        followPet();
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        // drag_.end() stands first in the test so that it also runs for a cancelled touch or a
        // busy board. A tap on a busy board is dropped, not kept for later.
        if (drag_.end() && touch.phase == engine::TouchPhase::Ended && !isProcessing())
            onTap();
        input.setFocus(nullptr, touch.id);
        break;
    }
    return true;
}

void Game4Scene::followPet() {
    const auto x = float(columnX(rules_.actualColumn()));
    if (pet_)
        pet_->x = x;
    decor_->aimAt(x);
    // Only a piece the pet has really taken goes along: a tapped mine stays in its column.
    if (rules_.held() >= 0)
        piece(rules_.held()).x = x;
}

void Game4Scene::onTap() {
    rules_.tap();
    play(false);
}

void Game4Scene::frame() {
    // The shake of game over runs even while the game is paused.
    view().x = shakeCount_ > 0 ? float(runtime().randomInt(-kShakeReach, kShakeReach)) : 0.f;
    // Returning here also holds the push countdown, which idleStep would otherwise advance.
    if (!runStarted_ || isGamePaused)
        return;
    decor_->stepSky();
    tremble();
    for (auto* piece : factory_->onBoard())
        if (piece->shouldUpdate)
            piece->update();
    decor_->stepAim();
    idleStep();
}

void Game4Scene::tremble() {
    if (!rules_.trembles())
        return;
    // The board jitters between two places while the next push is near.
    if (++trembleFrames_ % kTrembleEvery == 0)
        gameGroup_->x = gameGroup_->x == boardRestX_ ? boardRestX_ + kTrembleShift : boardRestX_;
}

void Game4Scene::idleStep() {
    // The countdown stands still while a move is shown, so a push cannot start in the middle of
    // one.
    if (isProcessing() || rules_.gameOver())
        return;
    if (rules_.idleFrame()) {
        // The jitter ends with the push, so the board is back at rest before the row enters. A
        // push that ends the game comes this way too, as idleFrame also returns true for it.
        gameGroup_->x = boardRestX_;
        trembleFrames_ = 0;
        play(true);
    }
}

} // namespace game::game4

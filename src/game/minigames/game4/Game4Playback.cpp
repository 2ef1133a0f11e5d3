// How the column puzzle shows a move. The rules settle a move at once and list what happened with the
// delay of each effect; here those become flights, pops and rises on a clock of their own, and the board
// stays busy until the last piece has settled, as if the pieces had been moving all along.
#include "game/core/ClassManager.h"
#include "game/minigames/game4/Game4Scene.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PlayerStageView.h"
#include "game/services/SoundManager.h"

#include <algorithm>

namespace game::game4 {
namespace {

using namespace std::chrono_literals;
using engine::Duration;
using engine::Ease;

constexpr float kMouthY = 440;
constexpr auto kFlight = 200ms;
constexpr auto kPushMove = 200ms;
constexpr auto kPushRest = 210ms;
constexpr auto kSettle = 200ms;
constexpr auto kAfterSettle = 300ms;
/// A released piece is checked a couple of frames after it lands.
constexpr auto kCheckAfterLanding = 34ms;
constexpr auto kChestOpens = 50ms;
constexpr auto kMouthOpen = 100ms;
constexpr auto kShake = 500ms;
constexpr auto kEndOverlayWait = 3000ms;
/// A diamond's coins fall long after it is gone from the board; nothing waits for them.
constexpr auto kLongestWait = 600ms;
constexpr const char* kSounds = "minigames";

PlayerStageView* petView(ClassManager& classes) {
    return classes.get<PlayerController>().stageView();
}

} // namespace

void Game4Scene::play(bool push) {
    const auto events = rules_.takeEvents();
    const auto scores = std::exchange(scores_, {});
    std::vector<Duration> shownAt(events.size(), Duration::zero());
    Duration popsFrom = Duration::zero();
    Duration settleFrom = Duration::zero();
    Duration chestOpensAt = Duration::zero();
    // A release or a laser keeps the board busy until its pops are over; a collected coin does not.
    bool resolving = false;
    std::vector<const BoardEvent*> settling;

    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& event = events[i];
        Duration when = popsFrom;
        switch (event.type) {
        case BoardEvent::Type::enter:
            showEntering(event.piece, event.column, event.row, Duration::zero());
            break;
        case BoardEvent::Type::take: showTake(event.piece); break;
        case BoardEvent::Type::collect: busyFor(kFlight); break;
        case BoardEvent::Type::dip: showDip(event.piece); break;
        case BoardEvent::Type::release:
            showRelease(event);
            popsFrom = kFlight + kCheckAfterLanding;
            settleFrom = popsFrom;
            resolving = true;
            when = Duration::zero();
            break;
        case BoardEvent::Type::refused: classes().get<SoundManager>().playSound("zibu_goup", kSounds); break;
        case BoardEvent::Type::combo:
            at(when, [this, x = float(columnX(event.column)), y = float(rowY(event.row))] {
                decor_->showCombo(x, y);
                classes().get<SoundManager>().playSound("combo", kSounds);
            });
            break;
        case BoardEvent::Type::laser:
            showLaser(event);
            resolving = true;
            settleFrom = std::max(settleFrom, Duration(event.delay));
            break;
        case BoardEvent::Type::pop: {
            auto& shown = piece(event.piece);
            when = popsFrom + Duration(event.delay);
            at(popsFrom, [&shown, delay = Duration(event.delay)] { shown.activate(delay); });
            if (shown.kind() == PieceKind::chest)
                chestOpensAt = when + kChestOpens;
            settleFrom = std::max(settleFrom, when + std::min(shown.effectLength(), Duration(kLongestWait)));
            break;
        }
        case BoardEvent::Type::prize:
            when = chestOpensAt;
            showEntering(event.piece, event.column, event.row, when);
            break;
        case BoardEvent::Type::move:
            if (push) {
                piece(event.piece).tween({.y = float(rowY(event.row))}, kPushMove);
                busyFor(kPushRest);
            } else {
                settling.push_back(&event);
            }
            break;
        case BoardEvent::Type::gameOver: showGameOver(); break;
        }
        shownAt[i] = when;
    }

    // The gaps close once every popped piece is gone: each piece rises against the one above it.
    if (!settling.empty() || resolving) {
        for (const auto* event : settling)
            at(settleFrom, [this, id = event->piece, y = float(rowY(event->row))] {
                piece(id).tween({.y = y}, kSettle, Ease::OutQuad);
            });
        busyFor(settleFrom + (settling.empty() ? Duration::zero() : Duration(kSettle + kAfterSettle)));
    }

    // Points and coins come with the effect that earns them.
    for (const auto& score : scores) {
        const Duration when = score.afterEvent == 0 ? Duration::zero() : shownAt[score.afterEvent - 1];
        at(when, [this, score] {
            auto& bar = hud();
            if (score.counter)
                bar.addChallengeEvent(*score.counter);
            if (score.points)
                bar.addPoints(score.points);
            if (score.coins)
                bar.addCoins(score.coins);
        });
    }
}

void Game4Scene::showEntering(int id, int column, int row, Duration when) {
    at(when, [this, id, column, row] {
        auto& shown = piece(id);
        shown.insertInGame();
        shown.setPosition(float(columnX(column)), float(rowY(row)));
    });
}

// The pet opens its mouth and the lowest piece of its column flies down into it.
void Game4Scene::showTake(int id) {
    auto& shown = piece(id);
    auto* pet = petView(classes());
    if (pet)
        pet->openMouth();
    busyFor(kFlight);
    const auto& taken = rules_.board().piece(id);
    shown.tween({.y = kMouthY}, kFlight);
    if (taken.kind == PieceKind::powerup) {
        playback_.after(kFlight, [this, &shown] {
            shown.swallow();
            if (auto* view = petView(classes())) {
                view->closeMouth(false);
                view->showCheeks();
            }
            decor_->showLaserAim(true);
            classes().get<SoundManager>().playSound("laser_prepare", kSounds);
        });
        return;
    }
    decor_->tintAim(taken.color);
    classes().get<SoundManager>().playSound("zibu_godown", kSounds);
    shown.tween({.scale = 0.1f}, 50ms, {.delay = 150ms});
    shown.tween({.alpha = 0}, 1ms, {.delay = kFlight});
    playback_.after(kFlight, [this] {
        if (auto* view = petView(classes())) {
            view->closeMouth(false);
            view->showCheeks();
        }
    });
}

// A mine cannot be taken: it dips and stays.
void Game4Scene::showDip(int id) {
    auto& shown = piece(id);
    const float restY = float(rowY(rules_.board().piece(id).row));
    shown.tween({.y = restY + 10}, 100ms).then([&shown, restY] { shown.tween({.y = restY}, 100ms); });
    busyFor(kFlight);
}

void Game4Scene::showRelease(const BoardEvent& event) {
    auto& shown = piece(event.piece);
    classes().get<SoundManager>().playSound("zibu_goup", kSounds);
    decor_->tintAim({});
    if (auto* pet = petView(classes())) {
        pet->hideCheeks();
        pet->openMouth();
    }
    playback_.after(kMouthOpen, [this] {
        if (auto* pet = petView(classes()))
            pet->closeMouth(false);
    });
    shown.cancelTweens();
    shown.x = float(columnX(event.column));
    shown.alpha = 1;
    shown.tween({.scale = 1}, 100ms);
    shown.tween({.y = float(rowY(event.row))}, kFlight);
    busyFor(kFlight + kCheckAfterLanding);
}

// The swallowed power-up is fired: a beam up the pet's column, and the plain aim comes back.
void Game4Scene::showLaser(const BoardEvent& event) {
    if (auto* pet = petView(classes())) {
        pet->hideCheeks();
        pet->openMouth();
    }
    playback_.after(kMouthOpen, [this] {
        if (auto* pet = petView(classes()))
            pet->closeMouth(false);
    });
    piece(event.piece).fire();
    decor_->fireBeam(float(columnX(event.column)));
    decor_->showLaserAim(false);
    busyFor(Duration(event.delay));
}

// A push found a full column: everything stops, the screen shakes, the pieces fall out of the board and
// the end of the run follows.
void Game4Scene::showGameOver() {
    endRun(kEndOverlayWait, true);
    ++shakeCount_;
    whileShown().after(kShake, [this] { shakeCount_ = std::max(0, shakeCount_ - 1); });
    for (auto* shown : factory_->onBoard())
        shown->fall();
}

} // namespace game::game4

// The window that the end of a run shows before its pay: the three best scores of the game among the
// player and the friends who play, on a podium with gold, silver and bronze, and a button that shares the
// score. Until the friends are loaded it asks the player to connect, and the same button logs in first.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"

#include <memory>

namespace game {

class BitmapText;
class KitButton;

class RankingWindow : public engine::Owner {
public:
    RankingWindow(ClassManager& classes, engine::Group& parent, int gameNum, int points);

    GenericWindow& window() const { return *window_; }
    /// Fills the podium, or the connect text when the friends are not loaded yet.
    void fill();
    /// The share or connect button was tapped.
    void onButton();
    /// Once a frame while the overlay shows: a login that ended without calling back (the player left the
    /// account-conflict windows) gives the buttons back.
    void watchLogin();

    enum class State { podium, connect, loggingIn };
    State state() const { return state_; }
    KitButton& button() const { return *button_; }
    KitButton& nextButton() const { return *next_; }
    const BitmapText& label() const { return *label_; }
    engine::Group& highScoreGroup() const { return *highScoreGroup_; }
    /// The podium's places, best first.
    int podiumSize() const { return podiumSize_; }

private:
    void buildPodium();
    void showButtons(bool shown);

    ClassManager& classes_;
    int gameNum_;
    int points_;
    State state_ = State::connect;
    int podiumSize_ = 0;
    bool conflictSeen_ = false;
    /// The login's callbacks may come after the overlay has gone; they look here first.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    engine::Handle<GenericWindow> window_;
    engine::Handle<engine::Group> highScoreGroup_;
    engine::Handle<engine::Group> podium_;
    engine::Handle<BitmapText> infoText_;
    engine::Handle<KitButton> button_;
    engine::Handle<BitmapText> label_;
    engine::Handle<KitButton> next_;
};

} // namespace game

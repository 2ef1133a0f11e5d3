// The way into the minigames: shown over the home, it lays the four games out as a strip of picture cards
// that the player swipes through, with the best score of the centred game, a row of position dots, a home
// button and a how-to-play button. A tap on a card checks the pet's energy and, with enough of it, closes
// the curtain and goes to that game.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class MiniGamesOverlay : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.MiniGamesOverlay";

    /// The game shown by each card, left to right.
    static constexpr std::array<int, 4> kCardOrder{4, 1, 2, 3};
    static constexpr int kNumCards = int(kCardOrder.size());
    /// The distance between the centres of two cards.
    static constexpr float kCardPitch = 260;

    MiniGamesOverlay(engine::Runtime& runtime, ClassManager& classes);

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void destroy() override;

    /// The centred card, 1 to 4, counted along the strip.
    int actualMinigame() const { return actualMinigame_; }
    /// The game of the centred card.
    int centredGame() const { return kCardOrder[std::size_t(actualMinigame_ - 1)]; }
    /// The name of a game's scene, such as "scripts.minigames.Game2Scene".
    static std::string sceneOfGame(int game);

    // What tests look at.
    engine::Group& selectorGroup() const { return *selectorGroup_; }
    KitButton& card(int game) const;
    const BitmapText& pointsLabel() const { return *pointsLabel_; }
    const engine::Image& dot() const { return *dot_; }
    KitButton& howToPlayButton() const { return *howToPlayButton_; }
    KitButton& backToHomeButton() const { return *backToHomeButton_; }

private:
    void buildStrip(engine::Group& view);
    /// The card at that place along the strip, counted from 0.
    void buildCard(int place);
    void buildScorePanel(engine::Group& view);
    /// The badge behind the best score.
    void buildBadge();
    void buildDots(engine::Group& view);
    void buildTitle(engine::Group& view);
    void buildButtons(engine::Group& view);
    void buildTouchArea(engine::Group& view);

    bool onDrag(const engine::Touch& touch);
    void snap();
    void startGame(int game);
    void goHome();

    ClassManager& classes_;
    int actualMinigame_ = 1;
    /// The best score of each game, read when the chooser is built; empty where the save has none.
    std::array<std::optional<std::int64_t>, 4> bestScores_{};

    engine::Handle<engine::Image> background_;
    engine::Handle<engine::Group> selectorGroup_;
    std::array<engine::Handle<KitButton>, 4> cards_;
    engine::Handle<engine::Group> pointsGroup_;
    engine::Handle<BitmapText> pointsLabel_;
    engine::Handle<engine::Group> navigatorGroup_;
    engine::Handle<engine::Image> dot_;
    engine::Handle<engine::Group> titleGroup_;
    engine::Handle<KitButton> backToHomeButton_;
    engine::Handle<KitButton> howToPlayButton_;
    engine::Handle<engine::Rectangle> touchListener_;

    // The drag in progress.
    struct Drag {
        float startX = 0;
        float previousX = 0;
        float smallestX = 0;
        float largestX = 0;
    };
    Drag drag_;
    engine::TweenHandle snapTween_;
};

} // namespace game

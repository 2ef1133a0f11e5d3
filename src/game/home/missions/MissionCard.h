// One mission on the missions board: a card with the mission's title, reward and progress, whose face
// slides aside to show the help and skip buttons, and whose help and skip panels slide in from the right.
// A finished card turns gold and collects its reward when tapped; a skipped card pays three times its
// coins. Either way the card leaves, and the board brings the next mission into its slot.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"
#include "game/services/MissionsManager.h"

#include <cstdint>
#include <functional>

namespace game {

class MissionCard : public engine::Group {
public:
    /// One card's width: the panels wait this far to the right of the face.
    static constexpr float kWidth = 280;
    /// How far the face slides to uncover its options.
    static constexpr float kOptionsShift = 74;

    /// `onLeave` is called once the card has been collected or skipped and has started to leave.
    MissionCard(engine::Runtime& runtime, ClassManager& classes, MissionRecordPtr mission,
                std::function<void(MissionCard&)> onLeave);

    /// Shows the finished look once the mission is finished; the counts keep the values of the build.
    void update();
    void clean();
    void cancelTweeners();

    void onButtonTap();
    void showInfo();
    void showSkipGroup();
    void backToFrontGroup();
    void skipMission();
    void onTapGotoButton();
    /// Slides back to rest and then out of the board to the right.
    void disposeAndLoadNext();

    const MissionInfo& missionInfo;
    const MissionRecordPtr missionArray;
    const std::int64_t skipCost;
    bool showingOptions = false;

    KitButton& frontGroup;
    engine::Group& backGroup;
    engine::Group& skipGroup;
    engine::Handle<engine::Group> infoGroup;
    engine::Group& progressGroup;
    engine::Image& arrow;
    engine::Handle<KitButton> gotoButton;
    engine::Handle<engine::Group> collectButton;
    KitButton& infoButton;
    KitButton& skipButton;
    engine::Handle<KitButton> cancelButton;
    engine::Handle<KitButton> confirmButton;
    engine::Handle<BitmapText> titleText;
    /// The help panel's words, for a mission without a go-to.
    engine::Handle<BitmapText> helpText;

private:
    void slideFaceAndCard(float card, float face, float arrowRotation);
    void close(bool skipped);

    ClassManager& classes_;
    std::function<void(MissionCard&)> onLeave_;
    std::vector<engine::Handle<engine::Image>> framePieces_;
    bool closed_ = false;
    engine::TweenHandle tweener1, tweener2, tweener3, tweener4;
};

/// A card's frame: a centre piece between two ends, the right one mirrored.
std::vector<engine::Image*> newBoardFrame(ClassManager& classes, engine::Group& parent);
/// A kit button of a frame from the home's sheet with a label on it.
KitButton& newFrameButton(ClassManager& classes, engine::Group& parent, std::string_view frame, float width,
                          float height, const std::string& label, engine::Color color, float fontSize = 14);
/// The orange of the board's texts and bars.
engine::Color boardOrange();
void tint(BitmapText& text, engine::Color color);

} // namespace game

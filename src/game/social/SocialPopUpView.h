// The speech bubble the friends screen opens beside the selected friend: link or unlink, favourite,
// gift and greet. The buttons look and answer by the friend's link state and the last greeting. Link,
// unlink and gift open their send windows; favourite and greet do their whole work here.
//
// One bubble object serves every visit of the friends screen; each visit builds its view again.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"

#include <array>

namespace game {

class SocialScene;
struct FriendInfo;

/// One of the bubble's four buttons.
class SocialBubbleButton : public KitButton {
public:
    using KitButton::KitButton;

    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> labelBackground;
    /// The red plate of the unlink look, on the first button only.
    engine::Handle<engine::Image> labelBackgroundRed;
    engine::Handle<BitmapText> labelText;
    engine::Handle<engine::Image> image1;
    engine::Handle<engine::Image> image2;

    /// Everything drawn on the button at that alpha.
    void setDimmed(bool dimmed);
};

class SocialPopUpView {
public:
    /// A greeting counts as recent for six hours.
    static constexpr std::int64_t kGreetLock = 21600;
    /// Below this screen y a row gets the bubble above it.
    static constexpr float kLowerHalf = 240;

    explicit SocialPopUpView(ClassManager& classes);

    void setActualScene(SocialScene& scene) { scene_ = &scene; }
    /// Builds the bubble, hidden, and keeps it as the view.
    engine::Group& newPopup(engine::Group& parent);
    engine::Group* view() const { return view_.get(); }

    /// Opens the bubble for the row whose screen y is -p.
    void showInPosition(float p);
    /// Sets every button's look from the selected friend, and takes presses again.
    void update();
    void hide();
    /// The buttons stop answering and the gift bounces.
    void showGiftAnimation();
    /// The heart of the first button bounces, after a link request went out.
    void showHeartAnimation();

    SocialBubbleButton* button(int index) const { return buttons_.at(std::size_t(index - 1)).get(); }
    engine::Image* topArrow() const { return topArrow_.get(); }
    engine::Image* bottomArrow() const { return bottomArrow_.get(); }
    bool busy() const { return busy_; }

    void engage();
    void favorite();
    void gift();
    void greet();

private:
    SocialBubbleButton& newButton(engine::Group& parent, int index, const char* image1, const char* image2,
                                  const char* label);
    FriendInfo* selectedFriend() const;
    void clearBusyLater();
    void bounce(engine::Image& picture);
    void storeFriendColumn(const FriendInfo& info, const char* column, std::int64_t value);

    ClassManager& classes_;
    SocialScene* scene_ = nullptr;
    engine::Handle<engine::Group> view_;
    engine::Handle<engine::Image> topArrow_;
    engine::Handle<engine::Image> bottomArrow_;
    std::array<engine::Handle<SocialBubbleButton>, 4> buttons_;
    bool busy_ = false;
    engine::TweenHandle popIn_;
    engine::TweenHandle popInWidth_;
};

} // namespace game

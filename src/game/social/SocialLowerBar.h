// The bar at the bottom of the friends screen: home, the ring shop with the ring count, the invitation
// of friends who do not play yet, and the mailbox with its badge. The bar takes every tap and touch that
// lands on it, so the list beneath never sees them.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/BitmapText.h"
#include "game/gui/kit/KitButton.h"

#include <optional>
#include <string>

namespace game {

class SocialScene;

/// A counter as the bar shows it: the number up to 9, "+9" above.
std::string socialCounterText(int count);

class SocialLowerBarView : public engine::Group {
public:
    SocialLowerBarView(engine::Runtime& runtime, ClassManager& classes, SocialScene& scene);

    SocialScene& scene;
    engine::Handle<KitButton> homeButton;
    engine::Handle<KitButton> ringsGroup;
    engine::Handle<BitmapText> ringsNumLabel;
    engine::Handle<KitButton> inviteButton;
    engine::Handle<KitButton> zibuMailGroup;
    engine::Handle<engine::Group> badgeGroup;
    engine::Handle<BitmapText> numMessagesLabel;

private:
    void addHomeButton(ClassManager& classes);
    void addRingsButton(ClassManager& classes);
    void addInviteButton(ClassManager& classes);
    void addMailButton(ClassManager& classes);
};

class SocialLowerBarController {
public:
    static constexpr float kHeight = 75;

    explicit SocialLowerBarController(ClassManager& classes) : classes_(classes) {}

    SocialLowerBarView& createView(engine::Group& parent, SocialScene& scene);
    SocialLowerBarView* view() const { return view_.get(); }

    /// The ring count from the balance.
    void updateNumRings();
    /// The badge with `count`, hidden for none.
    void updateViewWithMessagesNum(int count);

private:
    ClassManager& classes_;
    engine::Handle<SocialLowerBarView> view_;
};

} // namespace game

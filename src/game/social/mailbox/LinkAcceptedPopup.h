// The celebration of a new link: the two pets slide in side by side under a burst of stars, a ribbon
// names them both, and a small window offers the one button that ends it. Its close takes every other
// window with it, and a moment later the friends scene moves the friend among the linked ones.
#pragma once

#include "engine/motion/Timers.h"
#include "game/cloud/SocialTypes.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>

namespace game {

class LinkAcceptedPopup : public PopupWindow {
public:
    /// A burst every this many frames, of this many stars.
    static constexpr int kBurstFrames = 10;
    static constexpr int kStarsPerBurst = 5;
    static constexpr float kPetScale = 1.2f;

    LinkAcceptedPopup(ClassManager& classes, UserMessage message);
    static std::unique_ptr<PopupWindow> newWindow(ClassManager& classes, const UserMessage& message);

    /// Frames since the build.
    int frameCount = 0;
    engine::Group& starsGroup;
    engine::Group& coupleGroup;
    engine::Group& ribbonGroup;
    GenericWindow& infoWindow;
    SmallButton* button = nullptr;

    bool bursting() const { return stars_.running(); }

private:
    void buildCouple();
    void buildRibbon();
    void buildInfoWindow();
    void animateIn();
    void burstStars();
    void end();

    ClassManager& classes_;
    UserMessage message_;
    engine::Handle<engine::Group> ownPet_;
    engine::Handle<engine::Group> friendPet_;
    engine::FrameListener stars_;
};

} // namespace game

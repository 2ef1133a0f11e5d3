// The windows through which the player links the pet to a social-network account: the options window of
// the top bar (the pet's server id, connect or move to another device, and the support mail), the
// progress of a connect started there, and the gate of the friends scene for a pet with no account.
#pragma once

#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/gui/builders/LoadingLabel.h"
#include "game/gui/kit/KitButtons.h"

#include <memory>
#include <string>

namespace game {

class ShowTopBarOptionsPopup : public GenericWindow {
public:
    static constexpr float kSize = 160;
    static constexpr const char* kSupportSubject = "I Need some help - My Zibu-ID : ";

    explicit ShowTopBarOptionsPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    /// Linked when the window was built: the account button moves the pet; otherwise it connects.
    const bool linked;
    engine::Group& accountButton;
    SmallButton& supportButton;
};

class RetrievingZibuPopup : public GenericWindow {
public:
    static constexpr float kSize = 72;

    explicit RetrievingZibuPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    LoadingLabel& loading;

private:
    void linked();
    void failed();
    void closeEverything();

    ClassManager& classes_;
    bool returned_ = false;
};

class RequireFacebookPopup : public GenericWindow {
public:
    static constexpr float kSize = 256;
    static constexpr engine::Duration kBubbleGrow = std::chrono::milliseconds(300);
    static constexpr engine::Duration kBubbleStay = std::chrono::milliseconds(700);
    static constexpr engine::Duration kBubbleFade = std::chrono::milliseconds(100);
    static constexpr int kPauseLow = 400, kPauseHigh = 1000;

    explicit RequireFacebookPopup(ClassManager& classes);
    static std::unique_ptr<GenericWindow> newWindow(ClassManager& classes);

    /// The spot of the last bubble, 1 to 4; 0 before the first.
    int lastTalkingBubbleNum = 0;
    engine::TimerHandle showTalkingBubbleTimer;
    engine::Group& imageGroup;
    engine::Group& connectButton;
    engine::Image& backButton;
    LoadingLabel& loading;

    /// Starts the bubbles afresh, one timer at a time.
    void startTalking();

private:
    void showTalkingBubble();
    void connect();
    void ready();
    void goBack();

    ClassManager& classes_;
};

} // namespace game

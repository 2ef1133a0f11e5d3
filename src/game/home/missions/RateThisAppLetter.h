// The letter in which the pet asks the player to rate the game in the store. It types itself page by page;
// page 4 asks whether the player likes living with the pet and waits for a yes, and page 6 offers to rate
// now or to be reminded later. The letter remembers when it last asked and whether this version was rated,
// so that it comes again only three days later, or with the next version.
#pragma once

#include "game/core/ClassManager.h"
#include "game/gui/kit/KitButtons.h"
#include "game/gui/letter/LetterClass.h"
#include "game/gui/popups/PopupWindow.h"

#include <memory>

namespace game {

class RateThisAppLetter : public PopupWindow {
public:
    /// The page that waits for a yes, and the page that offers the rating.
    static constexpr int kYesPage = 4;
    static constexpr int kRatingPage = 6;
    static constexpr int kPages = 6;

    RateThisAppLetter(engine::Runtime& runtime, ClassManager& classes);
    static std::unique_ptr<PopupWindow> newWindow(ClassManager& classes);

    LetterClass& letter() const { return *letter_; }
    SmallButton* yesButton() const { return yes_.get(); }
    SmallButton* rateButton() const { return rate_.get(); }
    engine::Node* remindArea() const { return remind_.get(); }

    void onYesTap();
    void onRateTap();
    void onRemindTap();

private:
    void showYesStep();
    void showRatingStep();
    void leave();

    ClassManager& classes_;
    engine::Handle<LetterClass> letter_;
    engine::Handle<SmallButton> yes_;
    engine::Handle<SmallButton> rate_;
    engine::Handle<engine::Group> remind_;
    bool leaving_ = false;
};

} // namespace game

// The frame that the market and the wardrobe share: a window whose viewport shows one page of a strip,
// one page for each depth of the category tree, 280 points apart. Going down adds a page and slides to
// it; going back slides up a depth and then drops the page it left. The page shown scrolls under the
// finger, coasts after a flick and springs back past either end.
#pragma once

#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/gui/builders/GenericWindow.h"

#include <string>
#include <vector>

namespace game {

/// The rows of one depth; its y is its scroll, 0 while its first row is at the top.
class MarketPage : public engine::Group {
public:
    using Group::Group;
    float yspeed = 0;
};

class PagedWindow : public GenericWindow {
public:
    static constexpr float horizontalDistanceBetweenButtons = 280;
    static constexpr float kViewportHeight = 300;
    static constexpr engine::Duration kSlideTime = std::chrono::milliseconds(400);

    /// The store, the root page's id.
    std::string storeSelected;
    /// The page to build next.
    std::string category;
    /// The depth of the page shown, 0 at the root.
    int navigationStepNum = 0;
    /// Whether the page being built lists category rows.
    bool isCategory = false;
    /// The page ids from the root to the page shown.
    std::vector<std::string> navigationStepText;

    // The drag scroll.
    float maxScroll = 0;
    float dragDelta = 0;
    engine::TweenHandle itemsTweener;

    /// Builds the page of `category` and slides to it.
    virtual void loadButtons() = 0;
    /// Goes up one depth.
    virtual void backStep() = 0;
    /// Puts the footer in step with the depth.
    virtual void updateLowerBar() = 0;

    bool moveContentItems(const engine::Touch& event);
    void moveButtonsEnterFrame();
    bool coasting() const { return coast_.running(); }

    /// The page of the depth shown.
    MarketPage* shownPage() const;
    /// The pages on the strip now, pages still sliding away included.
    int pagesOnStrip() const;

protected:
    PagedWindow(ClassManager& classes, std::string store, engine::Ease slideEase);

    /// Adds the viewport, its strip and its drag area, centred `y` below the window's centre.
    void insertViewport(float centreY);
    /// Steps into the page of `category`: at the root the strip is emptied first, elsewhere one depth is
    /// added. Returns the new page, empty, as the last page of the strip.
    MarketPage& beginPage();
    /// Slides the strip to the page shown.
    void slideToShownPage();
    /// Goes up a depth: the page shown is scrolled back to its top and the one left goes when the slide
    /// ends, whatever else happened meanwhile.
    void leavePage();
    /// Stops the spring-back and the coast.
    void stopScrolling();
    /// Places a row of the page being built: `index` from 1, in rows `spacing` apart from `offset`.
    void placeRow(engine::Node& row, int index, float spacing, float offset) const;

    ClassManager& classes_;

private:
    void springTo(MarketPage& page, float to);

    std::vector<engine::Handle<MarketPage>> pages_;
    engine::Ease slideEase_;
    engine::FrameListener coast_;
    float previousY_ = 0;
    float lastMoveOrigin_ = 0;
    engine::RunTime lastMoveTime_{};
    bool pageIsShort_ = false;
};

} // namespace game

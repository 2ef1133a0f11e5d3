/*
 * Keeps a horizontal strip of pages in which the page of depth d sits at 280 * d and the strip
 * itself moves to -280 * d to show it. insertViewport must run before beginPage; a derived window
 * then places its rows and calls slideToShownPage. pages_ and navigationStepText follow
 * navigationStepNum as pages are entered and left. Touches drive the shown page's y directly, and
 * a release hands it either to a spring tween or to the per-frame coast.
 */
#include "game/market/PagedWindow.h"

#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"

#include <cmath>

namespace game {
namespace {
using namespace std::chrono_literals;

constexpr float kWindowSize = 256;
constexpr float kDragArea = 300;
/// The part of the page height that lies under the viewport's lower edge.
constexpr float kViewportReach = 296;
/// Beyond either end the page follows the finger this much.
constexpr float kPull = 0.15f;
constexpr engine::Duration kSpringTime = 500ms;
constexpr float kCoastFriction = 0.92f;
constexpr float kCoastStart = 0.9f;
// A last move shorter than 3 points counts as holding still. The two times below bound the pause
// between last move and release that counts as a flick.
constexpr float kStillMove = 3;
constexpr float kFlickSpeed = 20;
constexpr engine::Duration kFlickFrom = 29ms;
constexpr engine::Duration kFlickTo = 100ms;
constexpr float kStopped = 0.01f;

} // namespace

// store is copied into storeSelected and then moved into category, so storeSelected must stay
// declared before category. Both start equal, which makes the first beginPage build the root.
PagedWindow::PagedWindow(ClassManager& classes, std::string store, engine::Ease slideEase)
    : GenericWindow(classes.runtime(), classes.get<GUIKit>().sheets(), classes.currentScene(), kWindowSize,
                    WindowColor::Blue),
      storeSelected(store), category(std::move(store)), classes_(classes), slideEase_(slideEase),
      coast_(*this, [this] { moveButtonsEnterFrame(); }) {}

void PagedWindow::insertViewport(float centreY) {
    classes_.get<GUIBuilder>().insertItemContainerInWindowWithSize(*this, kViewportHeight);
    itemContainer->y = centreY;
    // With the market's centre of -20 the shadows land at -165 and 125, 5 points inside the
    // viewport's edges.
    topShadow->y = centreY - kViewportHeight / 2 + 5;
    bottomShadow->y = centreY + kViewportHeight / 2 - 5;

    auto& detector = itemContainer->add<TouchDetector>(kDragArea, kDragArea);
    detector.isVisible = false;
    detector.isHitTestable = true;
    touchDetector = detector;
    detector.onTouch([this](const engine::Touch& touch) { return moveContentItems(touch); });
}

// Null when the depth has no entry in pages_ or the page behind its handle is gone, so callers
// check it.
MarketPage* PagedWindow::shownPage() const {
    if (navigationStepNum < 0 || navigationStepNum >= int(pages_.size()))
        return nullptr;
    return pages_[navigationStepNum].get();
}

int PagedWindow::pagesOnStrip() const {
    return itemDisplayGroup ? itemDisplayGroup->numChildren() : 0;
}

// The root branch leaves navigationStepNum as it is, so it must already be 0 when category equals
// storeSelected.
MarketPage& PagedWindow::beginPage() {
    if (category == storeSelected) {
        itemDisplayGroup->removeChildren();
        pages_.clear();
        navigationStepText = {category};
    } else {
        ++navigationStepNum;
        navigationStepText.push_back(category);
    }
    // The new page enters pages_ only after the loop below, so the loop leaves its input on.
    auto& page = itemDisplayGroup->add<MarketPage>();
    // Only the page shown takes taps: a row of a page sliding away opens or buys nothing more.
    for (auto& other : pages_)
        if (other)
            other->takesInput = false;
    pages_.resize(navigationStepNum + 1);
    pages_[navigationStepNum] = page;
    return page;
}

void PagedWindow::placeRow(engine::Node& row, int index, float spacing, float offset) const {
    // At depth 1, row 2 with spacing 50 and offset -170 lands at (280, -70).
    row.setPosition(horizontalDistanceBetweenButtons * float(navigationStepNum),
                    spacing * float(index) + offset);
}

void PagedWindow::slideToShownPage() {
    itemDisplayGroup->tween({.x = -horizontalDistanceBetweenButtons * float(navigationStepNum)}, kSlideTime,
                            slideEase_);
}

// Needs a depth above 0. The page left loses its entry in pages_ at once but stays on the strip
// until the slide ends, so a new page can take its depth meanwhile.
void PagedWindow::leavePage() {
    stopScrolling();
    engine::Handle<MarketPage> left;
    if (navigationStepNum < int(pages_.size()))
        left = pages_[navigationStepNum];
    --navigationStepNum;
    pages_.resize(navigationStepNum + 1);
    if (MarketPage* page = shownPage()) {
        page->y = 0;
        page->takesInput = true;
    }
    if (left)
        left->takesInput = false;
    // The callback holds a handle, not a pointer, because a store change during the slide empties
    // the strip and the page may already be gone.
    itemDisplayGroup
        ->tween({.x = -horizontalDistanceBetweenButtons * float(navigationStepNum)}, kSlideTime, slideEase_)
        .then([left] {
            if (MarketPage* page = left.get())
                page->removeSelf();
        });
    if (!navigationStepText.empty())
        navigationStepText.pop_back();
}

void PagedWindow::stopScrolling() {
    itemsTweener.cancel();
    coast_.stop();
}

void PagedWindow::springTo(MarketPage& page, float to) {
    itemsTweener = page.tween({.y = to}, kSpringTime, engine::Ease::OutExpo);
}

bool PagedWindow::moveContentItems(const engine::Touch& event) {
    MarketPage* page = shownPage();
    if (!page || !touchDetector)
        return false;
    engine::Input& input = runtime().input();
    switch (event.phase) {
    case engine::TouchPhase::Began:
        input.setFocus(touchDetector.get(), event.id);
        previousY_ = event.at.y;
        lastMoveTime_ = event.time;
        lastMoveOrigin_ = 0;
        // A page 500 high scrolls down to -(500 - 296) = -204. Below 296 the limit turns positive,
        // which is why short pages are flagged and sent back to 0 on release.
        maxScroll = -(page->height() - kViewportReach);
        itemsTweener.cancel();
        dragDelta = 0;
        pageIsShort_ = page->height() < kDragArea;
        break;
    case engine::TouchPhase::Moved: {
        if (input.focus(event.id) != touchDetector.get())
            break;
        itemsTweener.cancel();
        dragDelta = event.at.y - previousY_;
        previousY_ = event.at.y;
        lastMoveOrigin_ = page->y;
        lastMoveTime_ = event.time;
        const bool beyond = page->y > 0 || page->y < maxScroll;
        page->y = std::round(page->y + (beyond ? kPull * dragDelta : dragDelta));
        break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
        if (input.focus(event.id) != touchDetector.get())
            break;
        if (page->y > 0 || pageIsShort_) {
            springTo(*page, 0);
        } else if (page->y < maxScroll) {
            springTo(*page, maxScroll);
        } else {
            // The starting speed is 0.9 of the distance covered by the last move event.
            page->yspeed = kCoastStart * (page->y - lastMoveOrigin_);
            if (!coast_.running())
                coast_.start();
        }
        const auto sinceMove = event.time - lastMoveTime_;
        // Also covers a tap without a move: dragDelta is then 0, and the speed just computed from
        // an origin of 0 must not set the page coasting.
        if (dragDelta > -kStillMove && dragDelta < kStillMove) {
            page->yspeed = 0;
            coast_.stop();
        } else if (sinceMove > kFlickFrom && sinceMove < kFlickTo) {
            page->yspeed = dragDelta > 0 ? kFlickSpeed : -kFlickSpeed;
        }
        input.setFocus(nullptr, event.id);
        break;
    }
    }
    return true;
}

// A step may pass an end before it is caught: from y = -5 at speed 20 the speed drops to 18.4, y
// becomes 13, and the coast gives way to a spring back to 0.
void PagedWindow::moveButtonsEnterFrame() {
    MarketPage* page = shownPage();
    if (!page) {
        coast_.stop();
        return;
    }
    page->yspeed *= kCoastFriction;
    page->y = std::round(page->y + page->yspeed);
    if (page->yspeed > -kStopped && page->yspeed < kStopped) {
        coast_.stop();
    } else if (page->y > 0) {
        coast_.stop();
        springTo(*page, 0);
    } else if (page->y < maxScroll) {
        coast_.stop();
        springTo(*page, maxScroll);
    }
}

} // namespace game

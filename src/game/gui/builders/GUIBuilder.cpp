/*
 * Assembles windows, panels, titles and draggable lists out of pictures from the global sheet, and
 * closes windows that no presenter handles. A list needs two calls in order: the first adds the
 * container, its row group and the shadows, the second lays a touch area over them. From then on
 * each touch goes to the drag handler, which keeps its state (last finger position, lowest list
 * position, running settle animation) on the window's detector, so one builder can serve several
 * windows.
 */
#include "game/gui/builders/GUIBuilder.h"

#include <cmath>

namespace game {

namespace {
using namespace std::chrono_literals;

constexpr float kPanelWidth = 256;
constexpr float kPanelCap = 17;
constexpr float kListWidth = 268;
constexpr float kShadowWidth = 256;
constexpr float kShadowHeight = 10;
constexpr float kDragArea = 300;
/// Beyond either end the list follows the finger this much.
constexpr float kPull = 0.15f;
constexpr engine::Duration kSettleTime = 500ms;
constexpr engine::Duration kDropTime = 200ms;
constexpr float kDrop = 25;

// Blue leaves the switch for the last return, which thus also serves as the fallback for a value
// outside the enum.
std::string_view shadowOf(WindowColor color) {
    switch (color) {
    case WindowColor::Orange: return "shadow_brown";
    case WindowColor::Green: return "shadow_green";
    case WindowColor::Blue: break;
    }
    return "shadow_blue";
}

engine::Image& addSlice(engine::Group& panel, Sheets& sheets, std::string_view frame, float height, float y) {
    auto& slice = panel.add<engine::Image>(sheets.frame("globalatlas", frame), kPanelWidth, height);
    slice.y = y;
    return slice;
}

} // namespace

// Images are placed by their centres, hence the halves. With height 32 the middle band runs from 0
// to 32, the top cap from -17 to 0 and the bottom cap from 32 to 49, so the panel is 34 points
// taller than the height asked for.
EmbossedSquare::EmbossedSquare(engine::Runtime& runtime, Sheets& sheets, float height)
    : Group(runtime), top(addSlice(*this, sheets, "bar_bg1", kPanelCap, -kPanelCap / 2)),
      middle(addSlice(*this, sheets, "bar_bg3", height, height / 2)),
      bottom(addSlice(*this, sheets, "bar_bg2", kPanelCap, height + kPanelCap / 2)) {}

GUIBuilder::GUIBuilder(engine::Runtime& runtime, GUIKit& kit, const UserText& texts)
    : runtime_(runtime), kit_(kit), texts_(texts) {}

std::unique_ptr<GenericWindow> GUIBuilder::newGenericWindowWithSizeAndColor(float size,
                                                                            WindowColor color) const {
    // Null when the current scene is not a GameScene; the window is built all the same, and the
    // closing code below checks for it.
    auto* scene = dynamic_cast<GameScene*>(runtime_.scenes().current());
    return std::make_unique<GenericWindow>(runtime_, kit_.sheets(), scene, size, color);
}

EmbossedSquare& GUIBuilder::createEmbossedSquareWithSize(engine::Group& parent, float height) const {
    return parent.add<EmbossedSquare>(kit_.sheets(), height);
}

TwoLayerLabel& GUIBuilder::newBoldTitleWithTextFontSizeAndColor(engine::Group& parent,
                                                                const std::string& text, float fontSize,
                                                                engine::Color color) const {
    return kit_.newTwoLayerLabel(parent, {.text = text, .fontSize = fontSize, .color = color});
}

LoadingLabel& GUIBuilder::newLoadingLabel(engine::Group& parent) const {
    return parent.add<LoadingLabel>(kit_.fonts(), kit_.sheets(), texts_.translate("loading"));
}

void GUIBuilder::insertItemContainerInWindowWithSize(GenericWindow& window, float height) const {
    auto& container = window.add<engine::Container>(kListWidth, height);
    container.y = height / 2;
    window.itemContainer = container;
    window.itemDisplayGroup = container.add<engine::Group>();

    auto& shadows = window.add<engine::Group>();
    window.shadowGroup = shadows;
    const auto picture = kit_.sheets().frame("globalatlas", shadowOf(window.color));
    window.topShadow = shadows.add<engine::Image>(picture, kShadowWidth, kShadowHeight);
    auto& bottom = shadows.add<engine::Image>(picture, kShadowWidth, kShadowHeight);
    // The same picture turned upside down serves the lower end.
    bottom.yScale = -1;
    window.bottomShadow = bottom;
}

void GUIBuilder::insertMovementBehaviourInWindow(GenericWindow& window) const {
    // Without a container there is nothing to drag, so insertItemContainerInWindowWithSize has to
    // come first.
    if (!window.itemContainer)
        return;
    auto& detector = window.itemContainer->add<TouchDetector>(kDragArea, kDragArea);
    // The area draws nothing, and an invisible object must be marked hit-testable to receive
    // touches.
    detector.isVisible = false;
    detector.isHitTestable = true;
    window.touchDetector = detector;
    // The handler holds the builder and the window by reference, so both must outlive the
    // detector's last touch.
    detector.onTouch([this, &window](const engine::Touch& touch) { return moveContentItems(window, touch); });
}

bool GUIBuilder::moveContentItems(GenericWindow& window, const engine::Touch& event) const {
    engine::Container* container = window.itemContainer.get();
    engine::Group* list = window.itemDisplayGroup.get();
    TouchDetector* detector = window.touchDetector.get();
    if (!container || !list || !detector)
        return false;
    engine::Input& input = runtime_.input();
    // Moves and releases count only for a touch whose focus the detector took when it began.
    const bool focused = input.focus(event.id) == detector;

    switch (event.phase) {
    case engine::TouchPhase::Began: {
        input.setFocus(detector, event.id);
        detector->previousY = event.at.y;
        // Every row is taken to be as tall as the first.
        const float rowHeight = list->numChildren() > 0 ? list->child(0).height() : 0;
        // The list's y when its end is reached. Ten rows of 40 in a container 200 high give -400 +
        // 190 - 20 = -230. Two such rows give 90, above the resting place 0, which is why short
        // lists are flagged separately below.
        detector->lowest = -(float(list->numChildren()) * rowHeight) + (container->height() - 10) - 20;
        // A finger put down while the list glides back stops it there; otherwise the animation and
        // the finger would both set y.
        detector->settle.cancel();
        detector->listIsShort = list->height() < container->height();
        break;
    }
    case engine::TouchPhase::Moved: {
        if (!focused)
            break;
        detector->settle.cancel();
        const float move = event.at.y - detector->previousY;
        detector->previousY = event.at.y;
        // Judged before the move is added, so the step that crosses an end still counts in full:
        // from 0 a move of 20 leads to 20, and the next 20 adds only 3, giving 23.
        const bool beyond = list->y > 0 || list->y < detector->lowest;
        list->y = std::round(list->y + (beyond ? kPull * move : move));
        break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled: {
        if (!focused)
            break;
        // The short list is tested first because its lowest may lie above 0, and the second branch
        // would then settle it away from the top.
        if (list->y > 0 || detector->listIsShort)
            detector->settle = list->tween({.y = 0}, kSettleTime, engine::Ease::OutExpo);
        else if (list->y < detector->lowest)
            detector->settle = list->tween({.y = detector->lowest}, kSettleTime, engine::Ease::OutExpo);
        input.setFocus(nullptr, event.id);
        break;
    }
    }
    return true;
}

// Returns at once; the rest happens when the 200 ms animation ends. The scene is told before the
// window is removed, because it is reached through the window.
void GUIBuilder::hideAndDestroyWindowWithOnComplete(GenericWindow& window, std::function<void()> done) const {
    window.tween({.y = window.y + kDrop, .rotation = 0, .alpha = 0}, kDropTime, engine::Ease::OutQuad)
        .then([&window, done = std::move(done)] {
            if (window.actualScene)
                window.actualScene->setShowingPopup(false);
            // Copied to a local so that the callback can still run if removing the window destroys
            // this closure. After the removal the window must not be used.
            const auto finished = done;
            window.removeSelf();
            if (finished)
                finished();
        });
}

} // namespace game

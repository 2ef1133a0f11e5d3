/*
 * Turns popup events into windows and decides which one is shown. A request builds a window
 * through the table and puts it in one of two queues; refreshPopups() then picks the newest modal
 * or, with no modal queued, the topmost live window of the stack. actualPopup_ is the one on
 * screen and lastPopup_ the one it pushed aside; a window also remembers its own predecessor, so
 * closing walks back down the chain. close() starts the leaving animation, and finishClose()
 * unlinks the window and refreshes again. The queues hold handles that read as empty once their
 * window is gone.
 */
#include "game/gui/popups/PopupManager.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace game {

using namespace std::chrono_literals;
using engine::Ease;

namespace {

constexpr const char* kGlobalSheet = "globalatlas";
constexpr float kHiddenScale = 0.001f;

bool swallow(const auto&) {
    return true;
}

// Searches from the back and skips handles whose window is gone: for A, B and C with C gone it
// gives B. Null means that no window of the queue is left.
PopupWindow* topmostLive(const std::vector<engine::Handle<PopupWindow>>& queue) {
    for (auto entry = queue.rbegin(); entry != queue.rend(); ++entry)
        if (PopupWindow* window = entry->get())
            return window;
    return nullptr;
}

bool anyLive(const std::vector<engine::Handle<PopupWindow>>& queue) {
    return topmostLive(queue) != nullptr;
}

} // namespace

PopupManager::PopupManager(engine::Runtime& runtime, const CustomFramework& metrics, const GlobalData& data,
                           GUIKit& kit, PopupTable& table, PlaySound playSound, LogLine log)
    : Owner(runtime), metrics_(metrics), data_(data), kit_(kit), table_(table),
      playSound_(std::move(playSound)), log_(orConsole(std::move(log))),
      turning_(*this, [this] { colorBackgroundEnterFrame(); }) {
    // The three layers are added from back to front: the dimmer, the coloured backdrop, then the
    // windows, so that windows lie above both.
    auto& root = runtime.root();

    // The dimmer is not scaled with the stage; it is large enough to cover any screen.
    auto& black = root.add<engine::Rectangle>(metrics.coverSide(), metrics.coverSide());
    black.setPosition(metrics.middleX, metrics.middleY);
    black.setFillColor(0, 0, 0, 0.7f);
    black.alpha = 0;
    black.onTap(swallow<engine::Tap>);
    black.onTouch(swallow<engine::Touch>);
    mainBlackScreen_ = black;

    auto& backdrop = root.add<engine::Group>();
    backdrop.setScale(metrics.customScale);
    backdrop.isVisible = false;
    backdrop.onTap(swallow<engine::Tap>);
    backdrop.onTouch(swallow<engine::Touch>);
    auto addBackdrop = [&](engine::Picture picture) {
        auto& image = backdrop.add<engine::Image>(picture, 800, 800);
        image.setPosition(metrics.middleX, metrics.middleY);
        image.isVisible = false;
        image.setScale(kHiddenScale);
        return engine::Handle<engine::Image>(image);
    };
    imgGreen_ = addBackdrop(kit.sheets().frame(kGlobalSheet, "level_up_background"));
    imgYellow_ = addBackdrop(kit.sheets().frame(kGlobalSheet, "flare"));
    imgRed_ = addBackdrop(kit.sheets().picture("assets/graphics/vip/vip_background.png"));
    // Needs a value from the start: with both queues empty, refreshPopups() calls
    // hideColorBackground(), which uses selectedImg_ even if no modal was shown.
    selectedImg_ = imgGreen_;
    colorBackgroundGroup_ = backdrop;

    auto& layer = root.add<engine::Group>();
    layer.setScale(metrics.customScale);
    popupGroup_ = layer;

    // The row's name is both the event that asks for the popup and the name its window gets, which
    // lets a suspended popup be asked for again by name.
    for (const PopupRow* row : popups::kRows)
        listen(std::string(row->name),
               [this, row](const engine::Event& event) { onPopupRequest(*row, event.params); });
    for (const char* control : {"suspendPopup", "showSuspendedPopup"})
        listen(control, [this](const engine::Event& event) { onPopupControl(event.name); });
}

// The layers belong to the root and would outlast the manager. A handle is empty when its layer is
// already gone.
PopupManager::~PopupManager() {
    for (engine::Node* layer : {static_cast<engine::Node*>(popupGroup_.get()),
                                static_cast<engine::Node*>(colorBackgroundGroup_.get()),
                                static_cast<engine::Node*>(mainBlackScreen_.get())})
        if (layer)
            layer->removeSelf();
}

engine::Image& PopupManager::colorImage(BackgroundColor color) const {
    switch (color) {
    case BackgroundColor::Green: return *imgGreen_;
    case BackgroundColor::Yellow: return *imgYellow_;
    case BackgroundColor::Red: return *imgRed_;
    }
    return *imgGreen_;
}

std::vector<PopupWindow*> PopupManager::stackedWindows() const {
    std::vector<PopupWindow*> windows;
    windows.reserve(popupQueue_.size());
    for (const auto& entry : popupQueue_)
        windows.push_back(entry.get());
    return windows;
}

std::vector<PopupWindow*> PopupManager::modalWindows() const {
    std::vector<PopupWindow*> windows;
    windows.reserve(modalQueue_.size());
    for (const auto& entry : modalQueue_)
        windows.push_back(entry.get());
    return windows;
}

// Everything the constructor does, sounds and requests included, happens now, also for a window that
// will wait behind a modal.
void PopupManager::onPopupRequest(const PopupRow& row, const std::any& params) {
    std::unique_ptr<PopupWindow> built;
    try {
        built = table_.build(row, params);
    } catch (const PopupParamsError& refused) {
        // Whoever sent it is at fault, not the player: nothing opens and the game goes on.
        log_(std::string("A popup was refused: ") + refused.what());
        return;
    }
    PopupWindow& window = *built;
    window.usesBlackScreen = row.blackScreen;
    window.usesColorBackground = row.kind == PopupKind::Modal;
    window.usesCloseButton = row.usesCloseButton(params);
    if (window.usesColorBackground)
        window.backgroundColor = row.color;
    // Thrown while built still owns the window and before it is queued, so the window is destroyed
    // and neither queue has an entry for it.
    if (window.usesCloseButton && !window.size)
        throw PopupError(std::string(row.window) + " gives its window no size for the close button");

    (row.kind == PopupKind::Modal ? modalQueue_ : popupQueue_).emplace_back(window);
    window.name = row.name;
    window.presenter_ = this;
    if (window.usesCloseButton)
        addCloseButton(window);
    window.setPosition(metrics_.middleX, metrics_.middleY);
    // Keeps the window unseen until showOnePopup() or showAnotherPopup() brings it in, however
    // long it waits behind a modal.
    window.alpha = 0;
    popupGroup_->adopt(std::move(built), std::nullopt);
    refreshPopups();
}

void PopupManager::onPopupControl(std::string_view control) {
    if (control == "suspendPopup") {
        // Sent while the market is on screen and the closet opens over the home.
        if (PopupWindow* shown = actualPopup_.get()) {
            // Only the name is kept; the popup returns through a new request, as a newly built
            // window.
            suspendedPopupName_ = shown->name;
            shown->popupEnded();
        }
    } else if (!suspendedPopupName_.empty()) {
        runtime().events().send(suspendedPopupName_);
    }
}

void PopupManager::refreshPopups() {
    std::erase_if(modalQueue_, [](const auto& entry) { return !entry; });
    // Names of windows that closed themselves by other means stay stacked until a close clears the stack;
    // once nothing else is left they would only hold the game behind an empty screen.
    if (!anyLive(popupQueue_))
        popupQueue_.clear();

    // A queued modal keeps the stack's branch from running, so a window requested meanwhile waits
    // until the last modal is closed.
    if (!modalQueue_.empty()) {
        actualPopup_ = modalQueue_.back();
        showOnePopup(*actualPopup_);
        if (actualPopup_->usesColorBackground)
            showColorBackground(actualPopup_->backgroundColor);
    } else if (!popupQueue_.empty()) {
        PopupWindow* next = topmostLive(popupQueue_);
        nextPopup_ = next;
        // After a close back to the window beneath, that one is already actualPopup_ and already
        // sliding home, so it is not introduced again.
        if (next != actualPopup_.get()) {
            if (actualPopup_) {
                // Links the chain: with A shown and B arriving, lastPopup_ and B's lastPopup
                // become A and actualPopup_ becomes B, so closing B can find A.
                lastPopup_ = actualPopup_;
                actualPopup_ = *next;
                next->lastPopup = lastPopup_;
                hidePopup(*lastPopup_);
                showAnotherPopup(*next);
            } else {
                actualPopup_ = *next;
                nextPopup_.reset();
                showOnePopup(*next);
            }
            // Only the first window of the stack decides whether the game is dimmed.
            if (popupQueue_.size() == 1 && actualPopup_->usesBlackScreen)
                showBlackScreen();
        }
    } else {
        hideBlackScreen();
        hideColorBackground();
    }
    // The game beneath takes no input while any window is queued, dimmed or not.
    mainBlackScreen_->isHitTestable = !popupQueue_.empty() || !modalQueue_.empty();
    updateInput();
}

void PopupManager::close(PopupWindow& window) {
    if (window.closing_ || window.removed() || window.presenter_ != this)
        return;
    window.closing_ = true;

    if (window.closeOthersOnEnd) {
        // Goes over a copy of the queue, because a swept window's notice may run code that changes
        // the queue.
        for (const auto& entry : std::vector(popupQueue_))
            if (PopupWindow* other = entry.get(); other && other != actualPopup_.get() && other != &window)
                sweepAway(*other);
        popupQueue_.clear();
        lastPopup_.reset();
    }
    // With A, B, C and D stacked and D closing, B and C are swept away, the queue shrinks to A,
    // and A becomes the window that slides back.
    if (window.backToFirstOnClose && !popupQueue_.empty()) {
        for (std::size_t i = 1; i < popupQueue_.size(); ++i)
            if (PopupWindow* other = popupQueue_[i].get();
                other && other != actualPopup_.get() && other != &window)
                sweepAway(*other);
        popupQueue_.resize(1);
        lastPopup_ = popupQueue_.front();
    }

    // A handle, since closeAll() may remove the window before its tween ends; finishClose() is
    // then not run.
    engine::Handle<PopupWindow> closing(window);
    if (lastPopup_) {
        const engine::TweenTo away = rotated() ? engine::TweenTo{.y = 1.5f * metrics_.top}
                                               : engine::TweenTo{.x = 1.5f * metrics_.left};
        window.tween(away, 400ms, Ease::OutQuint).then([this, closing] {
            if (closing)
                finishClose(*closing);
        });
        PopupWindow& beneath = *lastPopup_;
        unhidePopup(beneath);
        if (auto back = beneath.backFromNextPopup)
            back();
    } else {
        engine::TweenTo drop{.rotation = float(data_.gameRotation), .alpha = 0};
        if (rotated())
            drop.x = window.x - 25;
        else
            drop.y = window.y + 25;
        window.tween(drop, 200ms, Ease::OutQuad).then([this, closing] {
            if (closing)
                finishClose(*closing);
        });
    }
    // While actualPopup_ is the one closing, no window takes input until finishClose() moves on.
    updateInput();
}

// The callback is taken out before it runs, so it runs once, and the handle tells whether it
// removed the window.
void PopupManager::finishClose(PopupWindow& window) {
    engine::Handle<PopupWindow> closing(window);
    if (auto after = std::exchange(window.afterCloseTransition, {}))
        after();
    if (!closing)
        return;
    removePopupFromQueue(window);
    refreshPopups();
    window.removeSelf();
}

// Steps the roles one window down: with A, B and C opened in turn, closing C makes B the actual
// window and A the last one.
void PopupManager::removePopupFromQueue(PopupWindow& window) {
    auto own = [&window](const engine::Handle<PopupWindow>& entry) { return entry.get() == &window; };
    std::erase_if(popupQueue_, own);
    std::erase_if(modalQueue_, own);
    actualPopup_ = lastPopup_;
    if (actualPopup_)
        lastPopup_ = actualPopup_->lastPopup;
}

// Removes the windows at once, with no closing animation and no afterCloseTransition. The roles
// are reset before refreshPopups(), which then finds both queues empty and hides the dimmer and
// the backdrop.
void PopupManager::closeAll() {
    for (const auto& child : popupGroup_->snapshot())
        if (auto* window = dynamic_cast<PopupWindow*>(child.get()))
            sweepAway(*window);
    popupQueue_.clear();
    modalQueue_.clear();
    actualPopup_.reset();
    lastPopup_.reset();
    nextPopup_.reset();
    refreshPopups();
}

// The notice is moved out first because removing the window may destroy it, and it runs when the
// window is already out of the layer.
void PopupManager::sweepAway(PopupWindow& window) {
    auto notice = std::exchange(window.onSweptAway, {});
    window.removeSelf();
    if (notice)
        notice();
}

// At most one window takes input: the one on screen, unless it is closing. This has to run after
// actualPopup_ or closing_ changes.
void PopupManager::updateInput() {
    for (const auto& child : popupGroup_->snapshot())
        if (auto* window = dynamic_cast<PopupWindow*>(child.get()))
            window->takesInput = window == actualPopup_.get() && !window->closing_;
}

void PopupManager::showOnePopup(PopupWindow& window) {
    playSound_("open");
    window.initPosX = metrics_.middleX;
    window.initPosY = metrics_.middleY;
    window.rotation = float(data_.gameRotation);
    window.alpha = 0;
    if (rotated()) {
        window.x -= 50;
        window.tween({.x = window.initPosX}, 300ms, Ease::OutBack);
    } else {
        window.y += 50;
        window.tween({.y = window.initPosY}, 300ms, Ease::OutBack);
    }
    window.tween({.alpha = 1}, 300ms, Ease::OutQuint);
}

void PopupManager::showAnotherPopup(PopupWindow& window) {
    playSound_("nextpopup");
    window.initPosX = window.x;
    window.initPosY = window.y;
    window.alpha = 1;
    window.rotation = float(data_.gameRotation);
    if (rotated()) {
        window.y = 1.5f * metrics_.top;
        window.tween({.y = metrics_.middleY}, 400ms, Ease::OutQuint);
    } else {
        window.x = 1.5f * metrics_.left;
        window.tween({.x = metrics_.middleX}, 400ms, Ease::OutQuint);
    }
}

void PopupManager::hidePopup(PopupWindow& window) {
    const engine::TweenTo aside =
        rotated() ? engine::TweenTo{.y = -metrics_.middleY} : engine::TweenTo{.x = -metrics_.middleX};
    window.tween(aside, 400ms, Ease::OutQuint);
}

// Sets both coordinates, so it works whichever axis hidePopup() moved, and alpha too, for a window
// whose fade-in was cut short.
void PopupManager::unhidePopup(PopupWindow& window) {
    window.tween({.x = metrics_.middleX, .y = metrics_.middleY, .alpha = 1}, 400ms, Ease::OutQuint);
}

// Dimmer fades share tweener_, so a new one first stops the opposite one. Alpha 1 shows the fill's
// own 0.7, so the game is dimmed and not blacked out.
void PopupManager::showBlackScreen() {
    tweener_.cancel();
    tweener_ = mainBlackScreen_->tween({.alpha = 1}, 150ms, {.ease = Ease::OutQuint, .delay = 10ms});
}

void PopupManager::hideBlackScreen() {
    tweener_.cancel();
    tweener_ = mainBlackScreen_->tween({.alpha = 0}, 150ms, {.ease = Ease::OutQuint, .delay = 10ms});
}

void PopupManager::showColorBackground(std::optional<BackgroundColor> color) {
    // A backdrop still shrinking from the last modal must not hide this one when it finishes.
    colorHiding_.cancel();
    if (color)
        selectedImg_ = colorImage(*color);
    selectedImg_->isVisible = true;
    colorBackgroundGroup_->isVisible = true;
    selectedImg_->tween({.scale = 1}, 1000ms, Ease::OutExpo);
    turning_.stop();
    turning_.start();
}

void PopupManager::hideColorBackground() {
    turning_.stop();
    colorHiding_ = selectedImg_->tween({.scale = kHiddenScale}, 500ms, Ease::OutQuint).then([this] {
        colorBackgroundGroup_->isVisible = false;
        // Hides the three of them, since an earlier modal in another colour may have left its
        // image visible.
        for (auto* image : {imgGreen_.get(), imgYellow_.get(), imgRed_.get()})
            image->isVisible = false;
    });
}

void PopupManager::colorBackgroundEnterFrame() {
    selectedImg_->rotation += 0.1f;
}

void PopupManager::addCloseButton(PopupWindow& window) {
    KitButton& button = kit_.buttons().newEmptyButton(window);
    button.add<engine::Image>(kit_.sheets().frame(kGlobalSheet, "close"), 40, 40);
    // Relative to the window's own origin: a size of 300 puts the button at y -200, 50 beyond half
    // the size.
    button.setPosition(137, -*window.size / 2 - 50);
    button.sound = "close";
    // The close starts at once, while the button springs.
    button.nowTap = [&window](KitButton&) { window.popupEnded(); };
    window.closeButton = button;
}

bool PopupWindow::popupEnded() {
    if (presenter_)
        presenter_->close(*this);
    return true;
}

PopupWindow* PopupWindow::getLastPopup() const {
    return presenter_ ? presenter_->lastPopup() : nullptr;
}

} // namespace game

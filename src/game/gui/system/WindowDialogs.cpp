/*
 * Draws system-style alerts and a busy spinner on a layer of its own, kept at the front of the
 * display root. Alerts wait in a queue and the front one is on screen; answering it takes it off,
 * draws the next and then runs its callback. The spinner shares the layer but lies beneath the
 * alert. Each of them brings a dimming rectangle that takes the taps and touches meant for what is
 * below.
 */
#include "game/gui/system/WindowDialogs.h"

#include "engine/Runtime.h"
#include "engine/display/Shapes.h"

#include <algorithm>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr float kPanelWidth = 250;
constexpr float kButtonHeight = 40;
constexpr float kCorner = 12;
constexpr engine::Color kPanel{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color kAction{0.05f, 0.42f, 0.9f, 1};
constexpr engine::Color kRule{0.8f, 0.8f, 0.83f, 1};

} // namespace

WindowDialogs::WindowDialogs(engine::Runtime& runtime, GUIKit& kit, const CustomFramework& screen)
    : runtime_(runtime), kit_(kit), screen_(screen) {
    layer_ = runtime.root().add<engine::Group>();
    layer_->name = "systemDialogs";
}

// Puts the dimming rectangle into the group it is given and returns that same group, so callers
// add their content after it and thus above it. The handlers return true to end the tap or touch
// there.
engine::Group& WindowDialogs::blockerIn(engine::Group& layer) {
    auto& blocker = layer.add<engine::Rectangle>(screen_.left / screen_.customScale * 2,
                                                 screen_.top / screen_.customScale * 2);
    blocker.setFillColor(0, 0, 0, 0.4f);
    blocker.isHitTestable = true;
    blocker.onTap([](const engine::Tap&) { return true; });
    blocker.onTouch([](const engine::Touch&) { return true; });
    return layer;
}

void WindowDialogs::showAlert(engine::AlertRequest alert) {
    if (alert.buttons.empty())
        alert.buttons.push_back("OK");
    // Buttons beyond the third are dropped, so the index handed to the callback runs from 0 to 2.
    alert.buttons.resize(std::min<std::size_t>(alert.buttons.size(), 3));
    alerts_.push_back(std::move(alert));
    // The layer comes back on top, above whatever was added to the display since.
    runtime_.root().toFront(*layer_);
    // A longer queue means an alert is already showing; the new one waits until choose() reaches
    // it.
    if (alerts_.size() == 1)
        drawFrontAlert();
}

// Replaces the view on screen with one for the front of the queue. The old view goes before the
// empty check, so answering the last alert clears the screen.
void WindowDialogs::drawFrontAlert() {
    if (auto* old = alertView_.get())
        old->removeSelf();
    if (alerts_.empty())
        return;
    const auto& alert = alerts_.front();
    auto& view = blockerIn(layer_->add<engine::Group>());
    alertView_ = view;

    auto& title = kit_.newBitmapText(
        view, {.font = "ZibuRegular", .fontSize = 18, .width = kPanelWidth - 30, .text = alert.title});
    auto& message = kit_.newBitmapText(view, {.font = "ZibuRegular",
                                              .fontSize = 14,
                                              .width = kPanelWidth - 30,
                                              .lineHeight = 19,
                                              .text = alert.message});
    for (auto* text : {&title, &message}) {
        text->setFillColor(kInk.r, kInk.g, kInk.b);
        // A word that cannot wrap, such as a file's path, shrinks the whole text to fit.
        const float room = kPanelWidth - 20;
        // A text 460 wide gets scale 0.5 to fit the 230 of room. The heights below are multiplied
        // by yScale so that the panel follows the shrunken text.
        if (text->width() > room)
            text->setScale(room / text->width());
    }
    const float titleHeight = title.height() * title.yScale;
    const float messageHeight = alert.message.empty() ? 0 : message.height() * message.yScale;
    // One or two buttons share a single row of 40; three take 120.
    const float buttonsHeight = kButtonHeight * float(alert.buttons.size() > 2 ? alert.buttons.size() : 1);
    // With a title 20 high, a message 38 high and two buttons this gives 24 + 20 + 10 + 38 + 20 +
    // 40 = 152.
    const float panelHeight = 24 + titleHeight + 10 + messageHeight + 20 + buttonsHeight;

    // The panel's height depends on the texts, so it is made after them and inserted at index 1,
    // above the dimming rectangle and beneath the texts.
    auto& panel = view.addAt<engine::Rectangle>(1, kPanelWidth, panelHeight, kCorner);
    panel.setFillColor(kPanel.r, kPanel.g, kPanel.b);
    panel.onTap([](const engine::Tap&) { return true; });
    const float top = screen_.middleY / screen_.customScale - panelHeight / 2;
    const float centreX = screen_.middleX / screen_.customScale;
    panel.setPosition(centreX, top + panelHeight / 2);
    title.setPosition(centreX, top + 24 + 8);
    message.setPosition(centreX, top + 24 + titleHeight + 10 + 8);

    // Two buttons sit side by side, three stack, as a desktop's dialogs do.
    const float buttonsTop = top + panelHeight - buttonsHeight;
    const int count = int(alert.buttons.size());
    for (int i = 0; i < count; ++i) {
        const bool sideBySide = count <= 2;
        const float width = sideBySide ? kPanelWidth / float(count) : kPanelWidth;
        // Two buttons are 125 wide each, with centres 62.5 to the left and right of the middle.
        const float x = sideBySide ? centreX - kPanelWidth / 2 + width * (float(i) + 0.5f) : centreX;
        const float y =
            sideBySide ? buttonsTop + kButtonHeight / 2 : buttonsTop + kButtonHeight * (float(i) + 0.5f);
        auto& rule = view.add<engine::Rectangle>(width, 1);
        rule.setFillColor(kRule.r, kRule.g, kRule.b);
        rule.setPosition(x, y - kButtonHeight / 2);
        auto& area = view.add<engine::Rectangle>(width, kButtonHeight);
        area.setPosition(x, y);
        // The area is fully transparent, so it is marked hit-testable to go on taking taps over
        // the button's whole cell.
        area.fillAlpha = 0;
        area.isHitTestable = true;
        area.onTap([this, i](const engine::Tap&) {
            choose(i);
            return true;
        });
        auto& label = kit_.newBitmapText(
            view, {.font = "ZibuRegular", .fontSize = 15, .width = width, .text = alert.buttons[i]});
        label.setFillColor(kAction.r, kAction.g, kAction.b);
        label.setPosition(x, y - 8);
    }
    view.alpha = 0;
    view.tween({.alpha = 1}, 150ms, engine::Ease::OutQuad);
}

// Answers the front alert. The entry is moved out and popped before the callback runs, so a
// callback that shows another alert finds a queue without the answered one, and its alert is drawn
// at once if nothing else waits.
void WindowDialogs::choose(int button) {
    if (alerts_.empty())
        return;
    auto chosen = std::move(alerts_.front());
    alerts_.pop_front();
    drawFrontAlert();
    if (chosen.onChoice)
        chosen.onChoice(button);
}

void WindowDialogs::setActivityIndicator(bool on) {
    // Repeated calls with the same state do nothing; the spinner's handle itself tells whether one
    // is showing.
    if (on == bool(spinner_))
        return;
    if (!on) {
        spinner_->removeSelf();
        return;
    }
    runtime_.root().toFront(*layer_);
    // Index 0 keeps the spinner under an open alert, whose buttons can still be tapped.
    auto& view = blockerIn(layer_->addAt<engine::Group>(0));
    spinner_ = view;
    auto& wheel = view.add<engine::Group>();
    wheel.setPosition(screen_.middleX / screen_.customScale, screen_.middleY / screen_.customScale);
    constexpr int kSpokes = 12;
    for (int i = 0; i < kSpokes; ++i) {
        auto& spoke = wheel.add<engine::Rectangle>(4, 12, 2);
        // The anchor lies 0.9 of the spoke's height past its end, so the spokes turn around a
        // shared centre and leave the middle open.
        spoke.setAnchor(0.5f, 1.9f);
        spoke.rotation = float(i) * 360.f / kSpokes;
        // Opacity climbs from 0.25 on the first spoke to about 0.94 on the last, which makes the
        // turning visible.
        spoke.alpha = 0.25f + 0.75f * float(i) / kSpokes;
    }
    wheel.tween({.rotation = 360}, 1000ms, {.forever = true});
}

} // namespace game

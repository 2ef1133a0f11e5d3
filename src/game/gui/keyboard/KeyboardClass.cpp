/*
 * Lets the player type a name on a drawn keyboard and hands it to the current scene. The panel and
 * the name window slide in together; a tap on an invisible area over a key goes to `enterKey`,
 * which changes the name, lights the key and has `updateView` redraw the name, the counter and the
 * OK key. OK on a long enough name locks the keys, slides both parts out and tells the scene;
 * `showKeyboard` unlocks them and keeps the name typed so far.
 */
#include "game/gui/keyboard/KeyboardClass.h"

#include "engine/motion/Timers.h"
#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

using namespace std::chrono_literals;

constexpr engine::Duration kSlide = 500ms;
constexpr engine::Duration kFlash = 100ms;
constexpr engine::Duration kFirstShow = 500ms;
// Half the height of the panel's picture, 216: at rest the panel's bottom edge lies at `middleY`,
// and when hidden its top edge does.
constexpr float kPanelOffset = 108;
constexpr float kKeyHeight = 36;
/// The name's size, and where it sits on the box.
constexpr float kNameSize = 22;
constexpr float kNameY = -4;
/// The name keeps this far from the counter on its right.
constexpr float kCounterGap = 6;
/// Below this a name would no longer read.
constexpr float kSmallestNameSize = 10;

// One key's area, placed by its centre. `isChar` marks keys that type their own character; the
// others carry a command word that `enterKey` compares.
struct KeyPlace {
    const char* character;
    float x;
    float y;
    float width;
    bool isChar;
};

// The key areas over the panel's picture, row by row, relative to the panel's centre. They must match the
// keys drawn in the "keyboard" frame.
// clang-format off
constexpr KeyPlace kKeys[] = {
    {"q", -144, -78, 26, true}, {"w", -112, -78, 26, true}, {"e", -80, -78, 26, true},
    {"r", -48, -78, 26, true},  {"t", -16, -78, 26, true},  {"y", 16, -78, 26, true},
    {"u", 48, -78, 26, true},   {"i", 80, -78, 26, true},   {"o", 112, -78, 26, true},
    {"p", 144, -78, 26, true},
    {"a", -128, -25, 26, true}, {"s", -96, -25, 26, true},  {"d", -64, -25, 26, true},
    {"f", -32, -25, 26, true},  {"g", 0, -25, 26, true},    {"h", 32, -25, 26, true},
    {"j", 64, -25, 26, true},   {"k", 96, -25, 26, true},   {"l", 128, -25, 26, true},
    {"caps", -136, 28, 42, false},
    {"z", -96, 28, 26, true},   {"x", -64, 28, 26, true},   {"c", -32, 28, 26, true},
    {"v", 0, 28, 26, true},     {"b", 32, 28, 26, true},    {"n", 64, 28, 26, true},
    {"m", 96, 28, 26, true},
    {"back", 136, 28, 42, false},
    {"_", -144, 81, 26, true},  {".", -112, 81, 26, true},  {"-", -80, 81, 26, true},
    {"space", 8, 81, 138, false},
    {"ok", 120, 81, 74, false},
};
// clang-format on

} // namespace

// A half-transparent grey area that takes taps while invisible; making it visible is what lights
// or dims the key drawn beneath it.
KeyArea::KeyArea(engine::Runtime& runtime, std::string character_, bool isChar_, float width)
    : Rectangle(runtime, width, kKeyHeight, 2), character(std::move(character_)), isChar(isChar_) {
    setFillColor(0.5f, 0.5f, 0.5f, 0.5f);
    isVisible = false;
    isHitTestable = true;
}

KeyboardClass& KeyboardClass::Factory::newKeyboard(engine::Group& parent) const {
    return parent.add<KeyboardClass>(needs_);
}

KeyboardClass::KeyboardClass(engine::Runtime& runtime, const KeyboardNeeds& needs)
    : Group(runtime), needs_(needs) {
    // Both parts must stand before `updateView`, which writes to the name and counter labels and
    // to the OK key.
    buildPanel();
    buildNameWindow();
    updateView();
    after(kFirstShow, [this] { showKeyboard(); });
}

float KeyboardClass::panelRestY() const {
    return needs_.screen.middleY - kPanelOffset;
}

float KeyboardClass::panelHiddenY() const {
    return needs_.screen.middleY + kPanelOffset;
}

void KeyboardClass::buildPanel() {
    auto& panel = add<engine::Group>();
    panel.y = panelHiddenY();
    panel.add<engine::Image>(needs_.kit.sheets().frame("tutorialatlas", "keyboard"), 384, 216);
    for (const KeyPlace& place : kKeys) {
        auto& area = panel.add<KeyArea>(place.character, place.isChar, place.width);
        area.setPosition(place.x, place.y);
        area.onTap([this, &area](const engine::Tap&) {
            enterKey(area);
            return true;
        });
        keys_.emplace_back(area);
    }
    panel_ = panel;
}

void KeyboardClass::buildNameWindow() {
    const GUIBuilder& builder = needs_.builder;
    auto made = builder.newGenericWindowWithSizeAndColor(0, WindowColor::Blue);
    // The reference is taken before the pointer is moved away; the window itself stays where it is
    // in memory, now owned by this group.
    GenericWindow& window = *made;
    adopt(std::move(made), std::nullopt);
    window.y = kWindowHiddenY;
    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(window, needs_.texts.translate("nameyourzibu"),
                                                               24, ColorList::boldBlueText);
    title.y = -30;
    title_ = title;
    auto& box = builder.createEmbossedSquareWithSize(window, 0);
    box.y = 18;
    // The name in dark blue, so that it reads well on the pale box.
    auto& typed = needs_.kit.newBitmapText(box, {.font = "ZibuRegular", .fontSize = kNameSize, .y = kNameY});
    typed.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    nameLabel_ = typed;
    auto& counter = needs_.kit.newBitmapText(
        box,
        {.font = "ZibuRegular", .fontSize = 16, .width = 60, .align = TextAlign::Right, .x = 90, .y = -2});
    const auto lightBlue = ColorList::normalBlueText;
    counter.setFillColor(lightBlue.r, lightBlue.g, lightBlue.b);
    counter_ = counter;
    window_ = window;
}

// An unknown name throws, so a caller may use the reference without a check.
KeyArea& KeyboardClass::key(std::string_view character) const {
    for (const auto& area : keys_)
        if (area && area->character == character)
            return *area;
    throw std::out_of_range("the keyboard has no key " + std::string(character));
}

void KeyboardClass::showKeyboard() {
    accepted_ = false;
    // A slide still under way would fight the new one over the same y, so it is cancelled before
    // both parts are put back at their hidden places.
    panel_->cancelTweens();
    window_->cancelTweens();
    panel_->y = panelHiddenY();
    window_->y = kWindowHiddenY;
    panel_->tween({.y = panelRestY()}, kSlide, engine::Ease::OutExpo).then([this] { updateView(); });
    window_->tween({.y = kWindowRestY}, kSlide, engine::Ease::OutExpo);
}

void KeyboardClass::hideKeyboard() {
    panel_->cancelTweens();
    window_->cancelTweens();
    panel_->tween({.y = panelHiddenY()}, kSlide, engine::Ease::OutExpo);
    window_->tween({.y = kWindowHiddenY}, kSlide, engine::Ease::OutExpo);
}

void KeyboardClass::type(char character) {
    // A character beyond the longest allowed name is dropped without a sign, though the key still
    // flashes and sounds.
    if (int(name_.size()) < kMaxLength)
        name_ += character;
}

void KeyboardClass::enterKey(KeyArea& area) {
    // Once a name is taken, the keys wait until the keyboard is shown again.
    if (accepted_)
        return;
    const std::string& character = area.character;
    if (area.isChar) {
        // The cast keeps `toupper` within the range it is defined for. Capitals stay on until the
        // caps key is tapped again; "_", "." and "-" come out unchanged.
        type(caps_ ? char(std::toupper(static_cast<unsigned char>(character[0]))) : character[0]);
        flash(area);
    } else if (character == "caps") {
        caps_ = !caps_;
        // The caps key does not flash: it stays lit for as long as capitals are on.
        area.isVisible = caps_;
    } else if (character == "back") {
        // `pop_back` on an empty string is undefined, so the check is needed.
        if (!name_.empty())
            name_.pop_back();
        flash(area);
    } else if (character == "space") {
        type(' ');
        flash(area);
    } else if (character == "ok" && int(name_.size()) >= kMinLength) {
        // Set before the flash, because `updateView` below would otherwise hide the lit OK key at
        // once: the name is long enough by now. With too short a name OK types nothing and only
        // the sound plays.
        okFlashing_ = true;
        flash(area);
        textFinished();
    }
    updateView();
    needs_.sounds.playSound("keyboard_key", "tutorial");
}

void KeyboardClass::flash(KeyArea& area) {
    area.isVisible = true;
    // A handle rather than a reference, since the area may be gone when the timer fires.
    engine::Handle<KeyArea> lit(area);
    after(kFlash, [this, lit] {
        if (!lit)
            return;
        // The OK key's visibility also tells whether the name is long enough, so the end of its
        // flash clears the flag and leaves the decision to `updateView`.
        if (&*lit == &blockOK()) {
            okFlashing_ = false;
            updateView();
        } else {
            lit->isVisible = false;
        }
    });
}

void KeyboardClass::updateView() {
    counter_->setText(std::to_string(name_.size()) + "/" + std::to_string(kMaxLength));
    fitName();
    // Covered in grey, OK reads as not yet available; the same cover serves as its flash.
    blockOK().isVisible = int(name_.size()) < kMinLength || okFlashing_;
}

// Ten wide letters at full size would run under the counter and past the box: such a name is set smaller,
// centred where it was.
void KeyboardClass::fitName() {
    BitmapText& label = *nameLabel_;
    // Measuring starts from full size each time, so a name that was set smaller grows back as
    // letters are deleted.
    if (label.fontSize() != kNameSize)
        label.setFontSize(kNameSize);
    label.setText(name_);
    label.y = kNameY;
    const engine::Box full = label.bounds();
    const float counterLeft = counter_->x + counter_->bounds().x;
    // The name is centred on the box, so it may reach as far left as right. With the counter's
    // left edge at 70, the room is 2 * (70 - 6) = 128.
    const float room = 2 * (counterLeft - kCounterGap);
    // An empty name has no box to measure and would divide by zero below.
    if (full.empty() || full.width <= room)
        return;
    // A name 160 wide in a room of 128 gets 22 * 128 / 160 = 17.6, so 17. The loop then steps down
    // a point at a time if the text still measures too wide, and stops at the smallest size even
    // if it does not fit.
    float size = std::floor(kNameSize * room / full.width);
    label.setFontSize(std::max(size, kSmallestNameSize));
    while (label.width() > room && size > kSmallestNameSize)
        label.setFontSize(--size);
    const engine::Box fitted = label.bounds();
    // Moves the label by the difference between the two boxes' centres: with centres at 3 and 2, y
    // becomes -4 + 3 - 2 = -3, and the middle of the text stays in place.
    label.y = kNameY + (full.y + full.height / 2) - (fitted.y + fitted.height / 2);
}

void KeyboardClass::textFinished() {
    // Locks the keys first, so taps during the slide out change nothing.
    accepted_ = true;
    hideKeyboard();
    // Both the function and the scene it returns may be missing; the name then just stays here.
    // `enterKey` still updates the view and plays its sound afterwards, so the keyboard must
    // outlive this call.
    if (GameScene* scene = needs_.currentScene ? needs_.currentScene() : nullptr)
        scene->keyboardFinished(name_);
}

} // namespace game

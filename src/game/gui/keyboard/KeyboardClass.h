// The on-screen keyboard on which the player names the pet: a panel of keys that slides up from the bottom
// edge and a small window above it with the name typed so far and its length. When the player confirms a
// name of 3 to 10 characters it slides away and hands the name to the current scene's `keyboardFinished`.
//
// The keys are drawn in the panel's picture; over each lies an invisible key area that takes its taps and
// lights up as a grey highlight when the key is pressed. The typed name survives a hide, so a scene that
// shows the keyboard again gets back the name as it was.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/gui/BitmapText.h"
#include "game/gui/TwoLayerLabel.h"
#include "game/gui/builders/GenericWindow.h"
#include "game/services/GameHooks.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class GUIBuilder;
class GUIKit;
class SoundManager;
class UserText;
struct CustomFramework;

/// What every keyboard of the run is built from.
struct KeyboardNeeds {
    GUIKit& kit;
    const GUIBuilder& builder;
    SoundManager& sounds;
    const UserText& texts;
    const CustomFramework& screen;
    /// The scene that hears the confirmed name.
    CurrentScene currentScene;
};

/// The tappable area over one key of the picture; shown, it is the key's highlight.
class KeyArea : public engine::Rectangle {
public:
    KeyArea(engine::Runtime& runtime, std::string character, bool isChar, float width);

    /// What the key types ("a", "_", ...) or does ("caps", "back", "space", "ok").
    const std::string character;
    const bool isChar;
};

class KeyboardClass : public engine::Group {
public:
    static constexpr int kMinLength = 3;
    static constexpr int kMaxLength = 10;

    /// The class as the registry hands it out, bound to the run's kit and services:
    /// `auto& keyboard = classes.get<KeyboardClass::Factory>().newKeyboard(view);`
    class Factory {
    public:
        explicit Factory(KeyboardNeeds needs) : needs_(std::move(needs)) {}
        /// A keyboard inside `parent`, which the caller places (the story puts it at the screen centre).
        KeyboardClass& newKeyboard(engine::Group& parent) const;

    private:
        KeyboardNeeds needs_;
    };

    /// Built with both parts hidden; it slides in by itself 500 ms later.
    KeyboardClass(engine::Runtime& runtime, const KeyboardNeeds& needs);

    /// Slides the panel and the name window in from their hidden places, keeping the name, and takes keys
    /// again after an accepted name.
    void showKeyboard();
    void hideKeyboard();
    /// What a tap on a key does; every tap sounds, also one that changes nothing.
    void enterKey(KeyArea& key);
    /// Shows the name, its length out of ten, and greys the ok key while the name is too short.
    void updateView();
    /// Slides away and hands the name to the current scene.
    void textFinished();

    const std::string& typedName() const { return name_; }
    bool capsOn() const { return caps_; }
    /// Whether keys are taken: not from an accepted name until the keyboard is shown again.
    bool takesKeys() const { return !accepted_; }

    /// The area of a key by what it types or does.
    KeyArea& key(std::string_view character) const;
    /// The ok key's area, which greys the key while the name is too short.
    KeyArea& blockOK() const { return key("ok"); }
    engine::Group& keysPanel() const { return *panel_; }
    GenericWindow& nameWindow() const { return *window_; }
    TwoLayerLabel& title() const { return *title_; }
    BitmapText& nameLabel() const { return *nameLabel_; }
    BitmapText& counter() const { return *counter_; }

    // Where the two parts rest and hide, in the keyboard's coordinates.
    float panelRestY() const;
    float panelHiddenY() const;
    static constexpr float kWindowRestY = -100;
    static constexpr float kWindowHiddenY = -400;

private:
    void buildPanel();
    void buildNameWindow();
    void flash(KeyArea& key);
    void type(char character);
    /// Shows the typed name, smaller when at full size it would reach the counter.
    void fitName();

    KeyboardNeeds needs_;
    engine::Handle<engine::Group> panel_;
    engine::Handle<GenericWindow> window_;
    engine::Handle<TwoLayerLabel> title_;
    engine::Handle<BitmapText> nameLabel_;
    engine::Handle<BitmapText> counter_;
    std::vector<engine::Handle<KeyArea>> keys_;
    std::string name_;
    bool caps_ = false;
    bool accepted_ = false;
    /// The ok key lights up for its flash although the name is long enough to leave it ungreyed.
    bool okFlashing_ = false;
};

} // namespace game

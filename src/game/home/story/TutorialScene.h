// The first-run story: three typed letters tell the adoption, the player adopts a new pet or brings one
// back from the server, names it on the keyboard, watches the egg crack and hatch, and goes home. Until the
// hatching is recorded every start begins here again.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"

#include <optional>
#include <string>

namespace game {

class KeyboardClass;
class KitButton;
class LetterClass;
class LoadingLabel;

class TutorialScene : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.TutorialScene";

    TutorialScene(engine::Runtime& runtime, ClassManager& classes);

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void willHide() override;
    void destroy() override;

    // What the keyboard, the confirmation window and the egg call on the scene.
    void keyboardFinished(const std::string& name) override;
    void onZibuNameConfirmation(const std::string& name);
    void showKeyboardAgain();
    void afterEggBroken() override;

private:
    void introLetter1();
    void adoptOrRecoverChoice();
    void adopt();
    void petNaming();
    void introLetter2(const std::string& name);
    void eggHatching();
    void introLetter3();
    void goHome();
    void cloudRecovery();
    void recoveryFailed(bool silent);
    void popAdoptButtonIn();

    LetterClass& newLetter(const std::string& prefix, int pages, std::optional<std::string> firstPage = {});
    void addToLetter(engine::Node& node);
    void storeHatching();

    ClassManager& classes_;
    engine::Handle<engine::Group> petLayer_;
    engine::Handle<engine::Group> letterLayer_;
    engine::Handle<engine::Rectangle> blackCover_;
    engine::Handle<LetterClass> letter_;
    engine::Handle<KeyboardClass> keyboard_;
    engine::Handle<KitButton> adoptButton_;
    engine::Handle<engine::Group> recoveryOffer_;
    engine::Handle<LoadingLabel> loading_;
};

} // namespace game

/*
 * Builds a blue window that shows the typed name with a red no and a green yes button. Either
 * button first ends the popup and then reports to the tutorial scene, which brings back the
 * keyboard or carries on with the name. Nothing is stored here.
 */
#include "game/home/story/AskNameConfirmationPopup.h"

#include "game/data/UserText.h"
#include "game/gui/ColorList.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/kit/KitButtons.h"
#include "game/home/story/TutorialScene.h"

namespace game {
namespace {

constexpr float kInnerHeight = 160;
constexpr float kButtonsApart = 65;

// Looks the scene up at the moment of the tap, so the buttons hold no pointer to it. The result is
// null when another kind of scene is current, and a tap then only closes the window.
TutorialScene* story(ClassManager& classes) {
    return dynamic_cast<TutorialScene*>(classes.currentScene());
}

} // namespace

std::unique_ptr<GenericWindow> AskNameConfirmationPopup::newWindow(ClassManager& classes,
                                                                   const std::string& name) {
    auto& kit = classes.get<GUIKit>();
    const auto& builder = classes.get<GUIBuilder>();
    const auto& texts = classes.get<UserText>();
    auto window = builder.newGenericWindowWithSizeAndColor(kInnerHeight, WindowColor::Blue);
    auto& content = *window;

    auto& title = builder.newBoldTitleWithTextFontSizeAndColor(content, texts.translate("areyousure"), 24,
                                                               ColorList::boldBlueText);
    title.y = -98;

    auto& calledText = kit.newBitmapText(
        content,
        {.font = "ZibuRegular", .fontSize = 14, .text = texts.translate("zibunameconfirmation"), .y = -55});
    calledText.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);
    auto& nameLabel =
        kit.newTwoLayerLabel(content, {.text = name, .fontSize = 26, .color = ColorList::boldBlueText});
    nameLabel.y = -25;

    auto& box = builder.createEmbossedSquareWithSize(content, 44);
    box.y = 18;
    auto& warning = kit.newBitmapText(content, {.font = "ZibuRegular",
                                                .fontSize = 16,
                                                .width = 220,
                                                .text = texts.translate("changenamepopup"),
                                                .y = 22});
    warning.setFillColor(ColorList::boldBlueText.r, ColorList::boldBlueText.g, ColorList::boldBlueText.b);

    // Ownership of the window passes to the caller, but the object itself does not move, so the
    // buttons inside it can keep this plain pointer.
    auto* popup = window.get();
    auto& no = kit.buttons().newSmallButton(content, ButtonColor::Red, texts.translate("no"));
    no.setPosition(-kButtonsApart, 108);
    // The name is not handed back: the scene shows the same keyboard again, with its own text.
    no.onTap = [&classes, popup](KitButton&) {
        popup->popupEnded();
        if (auto* scene = story(classes))
            scene->showKeyboardAgain();
    };
    auto& yes = kit.buttons().newSmallButton(content, ButtonColor::Green, texts.translate("yes"));
    yes.setPosition(kButtonsApart, 108);
    yes.sound = "positive";
    // The name is captured by copy because the parameter is only a reference, which may be gone by
    // the time the player taps.
    yes.onTap = [&classes, popup, name](KitButton&) {
        popup->popupEnded();
        if (auto* scene = story(classes))
            scene->onZibuNameConfirmation(name);
    };
    return window;
}

} // namespace game

// The pet's photo: over the home, a white flash snaps the square of the screen around the pet, the picture
// drops in as a print with a save and a cancel button, and a saved picture goes to the player's pictures
// folder and, when the player has a social-network account and leaves publishing ticked, to the network.
// The overlay then closes itself; the home below takes no input meanwhile.
#pragma once

#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"

#include <optional>

namespace game {

class KitButton;

class CameraOverlay : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.CameraOverlay";
    /// The side of the square the photo shows, in content points, centred on the screen.
    static constexpr float kPhotoSide = 256;

    CameraOverlay(engine::Runtime& runtime, ClassManager& classes);

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void destroy() override;

    /// What the buttons and the box do.
    void savePicture();
    void cancelPicture();
    void togglePublishing();

    bool publishing() const { return publishing_; }
    /// The photo's pixels as taken, while the overlay is up.
    const std::optional<engine::RgbaImage>& photo() const { return photo_; }
    KitButton& saveButton() const { return *saveButton_; }
    KitButton& cancelButton() const { return *cancelButton_; }
    engine::Group& checkbox() const { return *checkbox_; }

private:
    void takePicture();
    void storePicture();
    /// The exit common to saving and cancelling: the backdrop fades and the overlay goes.
    void fadeOutAndHide();

    ClassManager& classes_;
    bool publishing_ = true;
    bool checkboxListening_ = false;
    bool answered_ = false;
    std::optional<engine::RgbaImage> photo_;
    /// The photo's texture, made at each showing and given back when the overlay goes.
    engine::Picture shownPhoto_;

    engine::Handle<engine::Rectangle> backdrop_;
    engine::Handle<engine::Rectangle> whiteBackground_;
    engine::Handle<engine::Group> pictureGroup_;
    engine::Handle<engine::Group> buttonsGroup_;
    engine::Handle<KitButton> saveButton_;
    engine::Handle<KitButton> cancelButton_;
    engine::Handle<engine::Group> checkbox_;
    engine::Handle<engine::Image> check_;
};

} // namespace game

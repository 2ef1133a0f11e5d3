// The curtain that covers the screen while one scene gives way to another: a large picture grows over
// everything with a tinted shape in its middle, the caller changes the scene underneath, and the new scene
// opens the curtain again once it is shown. While the curtain moves no tap or touch reaches anything.
//
// Once its picture covers the screen, the scenes beneath are not drawn: the frames cost less, and the
// pictures of a scene about to go are no longer in use when it lets go of them.
//
// A scene change can name the screens whose pictures change hands: the next screen's are read beside the
// run while the curtain closes; once the scenes beneath are no longer drawn, the screen going lets go of its
// own and the next one's are made textures one a frame, so that the frame that builds the next scene does
// not also do all of that.
//
// It lies above the scenes and the popups for the whole run. Scenes reach it through the registry:
// `classes.get<SceneCurtain>().showCurtain([this] { scenes.gotoScene("..."); })`.
#pragma once

#include "engine/device/Device.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace game {

class SceneCurtain : public engine::Owner {
public:
    /// The tints laid over the shape, drawn at random.
    static constexpr std::array<engine::Color, 5> kTints{{
        {0.01f, 0.23f, 0.39f, 1},
        {0.38f, 0.09f, 0.45f, 1},
        {1, 0.61f, 0, 1},
        {1, 0, 0.28f, 1},
        {0.36f, 0.69f, 0, 1},
    }};

    /// The screens whose pictures change hands under the curtain (see `Sheets::handOver`).
    struct Handover {
        std::string leaving;
        std::string coming;
        /// What `coming` keeps; without it, what it kept on its last visit.
        std::optional<SheetSet> set;
    };

    /// Adds the curtain on top of whatever the root holds; make it after the popup presenter.
    SceneCurtain(engine::Runtime& runtime, const CustomFramework& metrics, const GlobalData& data,
                 GUIKit& kit, engine::Device& device);
    ~SceneCurtain() override;

    /// Closes the curtain and calls `onCovered` once the screen is covered. `rotate` says that the next scene
    /// is turned differently from this one: the shape turns with it and the window turns while covered.
    void showCurtain(std::function<void()> onCovered = {}, bool rotate = false,
                     std::optional<Handover> handover = {});
    /// Opens the curtain and calls `onUncovered` once it is open and input is free again.
    void hideCurtain(std::function<void()> onUncovered = {});

    // What tests read.
    engine::Group& layer() const { return *layer_; }
    engine::Image& picture() const { return *picture_; }
    engine::Image* currentShape() const { return shape_.get(); }
    engine::Image& shape(int index) const { return *shapes_.at(index); }
    engine::Rectangle& blocker() const { return *blocker_; }

private:
    const GlobalData& data_;
    engine::Device& device_;
    Sheets& sheets_;
    engine::Handle<engine::Group> layer_;
    engine::Handle<engine::Image> picture_;
    std::array<engine::Handle<engine::Image>, 4> shapes_;
    engine::Handle<engine::Rectangle> blocker_;
    engine::Handle<engine::Image> shape_;
    engine::TweenHandle shapeTween_;
    engine::TweenHandle pictureTween_;
    engine::TimerHandle coveredTimer_;
    std::string reading_;
    engine::FrameListener reader_;
};

} // namespace game

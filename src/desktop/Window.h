// The game's window: an SDL window with a GLES2 context that shows the fixed phone or tablet screen,
// scaled with bars to whatever size the window has. While the game is sideways the window turns to
// landscape, and points from the mouse turn with it, so that game code stays in portrait coordinates.
#pragma once

#include "engine/Geometry.h"
#include "engine/device/Device.h"
#include "engine/device/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace desktop {

struct WindowOptions {
    std::string title = "Zibuville";
    engine::ScreenShape screen = engine::ScreenShape::Phone;
    /// No window on the desktop: drawing goes to an off-screen surface, for headless runs and tests.
    bool headless = false;
    /// The picture the desktop shows for the window; none when absent or unreadable.
    std::optional<std::filesystem::path> icon;
    /// Pictures the first screen shows: they are read while the window opens, which takes the display and
    /// the graphics driver a while.
    std::vector<std::filesystem::path> firstPictures;
};

class Window {
public:
    /// Throws std::runtime_error with one clear line when there is no display or no GLES2.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Renderer& renderer();
    /// The stage in points for this screen: 320x480, 320x568 or 384x512.
    engine::Size stageSize() const;
    engine::ScreenShape screen() const { return options_.screen; }
    /// Drawing goes off screen: asked for, or SDL_VIDEODRIVER is "offscreen".
    bool headless() const { return headless_; }

    void setOrientation(engine::Orientation orientation);
    engine::Orientation orientation() const { return orientation_; }

    /// From a point in the window's own coordinates (as SDL reports the mouse) to stage points, through
    /// the bars, the scale and the turn. Nothing when the point lies on a bar.
    std::optional<engine::Point> toStage(engine::Point windowPoint) const;

    /// Draws the frame and shows it; nothing while the window is minimised.
    void present(const engine::DrawList& frame);
    /// Called when SDL reports a new window size.
    void resized();

    SDL_Window* sdlWindow() const { return window_; }
    std::uint32_t windowId() const;

private:
    void showIcon(const std::filesystem::path& file);
    struct Gl;
    void close();

    WindowOptions options_;
    bool headless_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Gl> gl_;
    engine::Orientation orientation_ = engine::Orientation::Portrait;
};

} // namespace desktop

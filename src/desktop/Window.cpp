/*
 * Opens an SDL window with a GLES2 context and a renderer, and keeps the renderer told of the
 * window's pixel size and orientation. The constructor goes from video driver to window to context
 * to renderer, each needing the one before, and close takes them down in reverse. After that,
 * resized and setOrientation update the renderer's screen, present draws on it, and toStage maps
 * points back through the same view.
 */
#include "desktop/Window.h"

#include "desktop/render/GlRenderer.h"
#include "desktop/render/PngFile.h"
#include "desktop/render/ScreenView.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker cannot tell what an unloaded GL driver still holds from a real leak, so in sanitizer
// builds libraries stay loaded until the process ends.
extern "C" int dlclose(void*) {
    // Zero is dlclose's success, so callers go on as if the library were gone.
    return 0;
}
#endif

namespace desktop {

namespace {

/// Room left on the desktop for the window's title bar and frame.
constexpr float frameAllowance = 64;

// A driver chosen through the environment counts as headless too, so the constructor does not
// refuse it for showing nothing.
bool drivenOffscreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

/// The window's first size, in window points: native when headless, else as large as the desktop allows.
engine::Size firstSize(engine::Size pixels, bool headless) {
    SDL_Rect usable{};
    if (headless || SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return pixels;
    // A usable area of 1920x1080 leaves 1920x1016 for the window to fit into.
    return fittingWindow(pixels, {float(usable.w), float(usable.h) - frameAllowance});
}

} // namespace

struct Window::Gl {
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
};

Window::Window(const WindowOptions& options)
    : options_(options), headless_(options.headless || drivenOffscreen()), gl_(std::make_unique<Gl>()) {
    // Started ahead of SDL so that the reading overlaps the slow opening below; the renderer's
    // textures adopt the reads once they exist.
    PendingReads firstReads = startReading(options.firstPictures);
    // The override priority lets this hint win over SDL_VIDEODRIVER in the environment.
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.headless)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // chosen now; a later window may want the desktop
    // Thrown outside the try block: video did not start, so there is no SDL_QuitSubSystem to pair
    // with it.
    if (started != 0)
        throw std::runtime_error(std::string("no display: ") + SDL_GetError());
    try {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (!headless_ && (driver == "offscreen" || driver == "dummy"))
            throw std::runtime_error("no display: nothing to show the window on (is DISPLAY set?)");

        // SDL picks the framebuffer format when it creates the window, so these come before
        // SDL_CreateWindow. The renderer counts clip boxes in the eight stencil bits.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

        const engine::Size points = engine::stagePoints(options_.screen);
        // Two pixels for each stage point: a 320x480 stage asks for 640x960.
        const engine::Size size = firstSize({points.width * 2, points.height * 2}, headless_);
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                             (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   int(size.width), int(size.height), flags);
        if (!window_)
            throw std::runtime_error(std::string("no OpenGL ES 2.0 window: ") + SDL_GetError());
        if (options_.icon)
            showIcon(*options_.icon);
        gl_->context = SDL_GL_CreateContext(window_);
        if (!gl_->context)
            throw std::runtime_error(std::string("no OpenGL ES 2.0: ") + SDL_GetError());
        // Without a visible window there is no display refresh worth waiting for.
        SDL_GL_SetSwapInterval(headless_ ? 0 : 1);
        // The same minimum both ways, 160x160 for a 320-point stage, so it holds whichever way the
        // window is turned.
        if (!headless_)
            SDL_SetWindowMinimumSize(window_, int(points.width / 2), int(points.width / 2));

        SDL_Window* window = window_;
        SDL_GLContext context = gl_->context;
        // GlRenderer makes GL calls while it is being constructed, so the context has to exist and
        // be current by now.
        gl_->renderer =
            std::make_unique<GlRenderer>([window, context] { SDL_GL_MakeCurrent(window, context); },
                                         [window] { SDL_GL_SwapWindow(window); });
        gl_->renderer->glTextures().adopt(std::move(firstReads));
        resized();
    } catch (...) {
        // A constructor that throws gets no destructor call, so whatever was opened so far is
        // released here.
        close();
        throw;
    }
}

void Window::showIcon(const std::filesystem::path& file) {
    auto icon = readPng(file);
    if (!icon)
        return;
    // The surface borrows the icon's pixels without copying them, so icon has to outlive it. Each
    // row is width times four bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height,
                                                              32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

Window::~Window() {
    close();
}

// The renderer goes first because its destructor still makes GL calls in this context, then the
// context, then its window. The checks let it run after a constructor that stopped at any step.
void Window::close() {
    if (gl_ && gl_->renderer)
        gl_->renderer.reset();
    if (gl_ && gl_->context)
        SDL_GL_DeleteContext(gl_->context);
    gl_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Renderer& Window::renderer() {
    return *gl_->renderer;
}

engine::Size Window::stageSize() const {
    return engine::stagePoints(options_.screen);
}

std::uint32_t Window::windowId() const {
    return SDL_GetWindowID(window_);
}

void Window::setOrientation(engine::Orientation orientation) {
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    // Offscreen windows cannot change size; a headless window keeps its shape and shows the turn with bars.
    if (!headless_) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        const bool wide = width > height;
        // Swaps the sides only when the shape disagrees with the turn: 640x960 becomes 960x640 for
        // landscape, while a window the player already made wide keeps its size.
        if (wide != (orientation == engine::Orientation::Landscape))
            SDL_SetWindowSize(window_, height, width);
    }
    // Needed even when the size stayed the same, since this also passes the new orientation to the
    // renderer.
    resized();
}

std::optional<engine::Point> Window::toStage(engine::Point windowPoint) const {
    int width = 0;
    int height = 0;
    // Window points, as the mouse reports them; on a high-density display these differ from the
    // pixels that resized asks for.
    SDL_GetWindowSize(window_, &width, &height);
    return ScreenView{stageSize(), orientation_, {float(width), float(height)}}.toStage(windowPoint);
}

void Window::present(const engine::DrawList& frame) {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED)
        return;
    gl_->renderer->present(frame, stageSize());
}

void Window::resized() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    gl_->renderer->setScreen(width, height, orientation_);
}

} // namespace desktop

// The desktop's drawing: a frame's quads go out in batches of one texture, blend and clip each, with tint
// and colour matrix in the vertices so that changing them never splits a batch. Containers clip through the
// stencil buffer, so turned containers clip as exactly as upright ones.
#pragma once

#include "desktop/render/GlTextures.h"
#include "desktop/render/QuadShader.h"
#include "engine/device/Device.h"
#include "engine/device/Renderer.h"

#include <chrono>
#include <functional>
#include <vector>

namespace desktop {

class GlRenderer : public engine::Renderer {
public:
    /// `makeCurrent` selects the window's context; `swap` shows what present() drew.
    GlRenderer(MakeCurrent makeCurrent, std::function<void()> swap);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// The window's drawable in pixels, and whether the stage is shown sideways in it.
    void setScreen(int pixelWidth, int pixelHeight, engine::Orientation orientation);

    void present(const engine::DrawList& frame, engine::Size stageSize) override;
    engine::RgbaImage capture(const engine::DrawList& frame, engine::Size stageSize, int pixelWidth,
                              int pixelHeight) override;
    engine::Textures& textures() override { return textures_; }
    GlTextures& glTextures() { return textures_; }

    /// Draw calls made by the last frame, clips not counted.
    int lastBatchCount() const { return lastBatchCount_; }
    /// How long the last frame took to sort its quads into batches, before any of them was drawn.
    std::chrono::nanoseconds lastBatchingTime() const { return lastBatchingTime_; }

private:
    struct Batch {
        std::size_t firstQuad = 0;
        std::size_t quads = 0;
        engine::TextureId texture = 0; // 0 while only plain fills are in it
        engine::Blend blend = engine::Blend::Normal;
        int clip = -1;
        /// The box around where its quads may reach on the stage, to pass it by at one look.
        engine::Box reach;
        std::size_t written = 0;
    };
    /// What a quad needs of the batch it goes in: the texture it samples (0 for a plain fill, which goes
    /// with any), its blend and its clip.
    struct Look {
        engine::TextureId texture = 0;
        engine::Blend blend = engine::Blend::Normal;
        int clip = -1;
    };
    struct Kept {
        const engine::Quad* quad = nullptr;
        int batch = 0;
    };

    /// Draws into the bound framebuffer, whose viewport is set, at `pixelsPerPoint`.
    /// Quads wholly off the `stageSize` stage are left out.
    void draw(const engine::DrawList& frame, const engine::Transform& stageToClip, float pixelsPerPoint,
              engine::Size stageSize);
    void collect(const engine::DrawList& frame, float pixelsPerPoint, engine::Size stageSize);
    /// The earliest batch that a quad of that look, reaching `reach`, can join without going before anything
    /// drawn since that it overlaps; -1 when there is none.
    int joinable(const Look& look, const engine::Box& reach) const;
    /// Whether a quad reaching `reach` meets one of the batch's quads. Each box looked at spends one of
    /// `budget`; once it is spent the answer is yes, which costs a draw but never changes a pixel.
    bool meets(std::size_t batch, const engine::Box& reach, int& budget) const;
    void writeClip(const engine::DrawList& frame, int clip);

    MakeCurrent makeCurrent_;
    std::function<void()> swap_;
    GlTextures textures_;
    QuadShader shader_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    engine::Orientation orientation_ = engine::Orientation::Portrait;
    std::vector<QuadVertex> vertices_;
    std::vector<Batch> batches_;
    /// The box that each clip of the frame keeps its quads within, by clip index.
    std::vector<engine::Box> clipAreas_;
    /// Where each batch's quads reach, by batch; the inner lists keep their room from frame to frame.
    std::vector<std::vector<engine::Box>> reaches_;
    std::vector<Kept> kept_;
    std::vector<std::size_t> clipStarts_; // first clip-box quad of each clip in vertices_, by clip index
    int lastBatchCount_ = 0;
    std::chrono::nanoseconds lastBatchingTime_{0};
};

} // namespace desktop

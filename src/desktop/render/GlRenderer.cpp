#include "desktop/render/GlRenderer.h"

#include "desktop/render/ScreenView.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace desktop {

namespace {

using engine::Blend;
using engine::DrawList;
using engine::Point;
using engine::Quad;
using engine::QuadShape;
using engine::Size;
using engine::Transform;

/// Sixteen-bit indices reach 65536 vertices: four for each quad.
constexpr std::size_t quadsPerDraw = 16384;
/// An eight-bit stencil counts this many boxes of a clip; those past it are not drawn.
constexpr std::size_t clipBoxesCounted = 255;

/// Stage points to clip space for a stage drawn upright over the whole viewport.
Transform uprightToClip(Size stage) {
    return {2 / stage.width, 0, 0, -2 / stage.height, -1, 1};
}

/// The same for a stage turned a quarter counter-clockwise: its right edge at the top of the viewport.
Transform sidewaysToClip(Size stage) {
    return {0, 2 / stage.width, 2 / stage.height, 0, -1, -1};
}

std::array<float, 4> components(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

/// On the stage, where nothing comes near overflowing, the plain root is as exact as hypot and far cheaper.
float distance(Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

QuadKind kindOf(const Quad& quad) {
    switch (quad.shape) {
    case QuadShape::Picture: return QuadKind::Picture;
    case QuadShape::Rectangle: return QuadKind::Rectangle;
    case QuadShape::Circle: return quad.texture ? QuadKind::PictureDisc : QuadKind::Disc;
    }
    return QuadKind::Picture;
}

bool drawsNothing(const Quad& quad) {
    if (quad.shape == QuadShape::Picture && quad.texture == 0)
        return true;
    if (quad.shape != QuadShape::Picture && (quad.size.width == 0 || quad.size.height == 0))
        return true;
    return quad.tint.a <= 0 && (quad.strokeWidth <= 0 || quad.stroke.a <= 0);
}

/// A quarter of a pixel around every quad allows for the rasteriser's rounding.
constexpr float kRoundingPixels = 0.25f;

/// How far past its corners a quad may touch pixels, in pixels: a shape's smooth edge fades over the pixel
/// around it, a picture keeps to its corners.
float edgePixels(const Quad& quad) {
    return (kindOf(quad) == QuadKind::Picture ? 0 : 1) + kRoundingPixels;
}

/// The box on the stage within which a quad can touch pixels, drawn at `pixelsPerPoint`.
engine::Box reachOf(const Quad& quad, float pixelsPerPoint) {
    return engine::boxAround(quad.corners).grown(edgePixels(quad) / pixelsPerPoint);
}

float areaOf(const engine::Box& box) {
    return box.width * box.height;
}

/// Adds a quad's reach to a batch's, where the quads that lie side by side (the letters of a line, the
/// pieces of a frame) share one box: a quad tested against the batch then looks at a few boxes, not at every
/// letter. A shared box only ever covers more than its quads, so it can cost a draw but never a pixel.
void addReach(std::vector<engine::Box>& reaches, const engine::Box& reach) {
    constexpr float kSlack = 1.5f;
    if (!reaches.empty()) {
        engine::Box& last = reaches.back();
        const engine::Box both = last.merged(reach);
        if (last.overlaps(reach) && areaOf(both) <= kSlack * (areaOf(last) + areaOf(reach))) {
            last = both;
            return;
        }
    }
    reaches.push_back(reach);
}

/// One pixel in a shape's box points, along the axis the stage stretches most: a box squeezed along the
/// other (a bar filled to a thousandth) would otherwise fade over hundreds of points into a line across the
/// screen. Its squeezed edges come out sharp instead, which at that width nobody sees.
float smoothingOf(const Quad& quad, float width, float height, float pixelsPerPoint) {
    const float across = width > 0 ? distance(quad.corners[0], quad.corners[1]) / width : 0;
    const float down = height > 0 ? distance(quad.corners[0], quad.corners[3]) / height : 0;
    const float stretch = std::max(across, down);
    return stretch > 0 ? 1 / (pixelsPerPoint * stretch) : 1;
}

/// Writes the quad's four vertices from `out` on.
void writeQuad(QuadVertex* out, const Quad& quad, float pixelsPerPoint) {
    const float width = std::abs(quad.size.width);
    const float height = std::abs(quad.size.height);
    // A shape's smooth edge fades over the pixel around it, so its quad grows by that pixel. A picture has
    // no edge to fade: its quad stays on its region, and the shader only needs its pixel to be a finite,
    // non-zero width.
    const QuadKind kind = kindOf(quad);
    const float smoothing = kind == QuadKind::Picture ? 1 : smoothingOf(quad, width, height, pixelsPerPoint);
    const float grow = kind == QuadKind::Picture ? 0 : smoothing;
    const Point stepX = width > 0 ? (quad.corners[1] - quad.corners[0]) * (1 / width) : Point{};
    const Point stepY = height > 0 ? (quad.corners[3] - quad.corners[0]) * (1 / height) : Point{};
    const engine::Box& uv = quad.uv;
    const Point uvStep{width > 0 ? uv.width / width : 0, height > 0 ? uv.height / height : 0};
    constexpr float outX[4] = {-1, 1, 1, -1};
    constexpr float outY[4] = {-1, -1, 1, 1};
    const std::array<Point, 4> texturePoints{Point{uv.x, uv.y}, Point{uv.right(), uv.y},
                                             Point{uv.right(), uv.bottom()}, Point{uv.x, uv.bottom()}};
    const std::array<Point, 4> boxPoints{Point{0, 0}, Point{width, 0}, Point{width, height},
                                         Point{0, height}};
    const bool disc = kind == QuadKind::Disc || kind == QuadKind::PictureDisc;
    const float radius = disc ? std::min(width, height) / 2 : quad.cornerRadius;
    const bool outlined = kind != QuadKind::Picture && quad.strokeWidth > 0;
    const engine::Color stroke = outlined ? quad.stroke : engine::Color{0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const float dx = outX[i] * grow;
        const float dy = outY[i] * grow;
        const Point corner = quad.corners[i] + stepX * dx + stepY * dy;
        out[i] = QuadVertex{corner.x,
                            corner.y,
                            texturePoints[i].x + uvStep.x * dx,
                            texturePoints[i].y + uvStep.y * dy,
                            boxPoints[i].x + dx,
                            boxPoints[i].y + dy,
                            width,
                            height,
                            float(kind),
                            radius,
                            outlined ? quad.strokeWidth : 0,
                            smoothing,
                            components(quad.tint),
                            components(stroke),
                            quad.matrix.rows};
    }
}

bool joins(const auto& batch, const auto& look) {
    return batch.blend == look.blend && batch.clip == look.clip && batch.quads < quadsPerDraw &&
           (look.texture == 0 || batch.texture == 0 || batch.texture == look.texture);
}

/// Which texture a quad needs: none for a plain fill, which then goes with any batch.
engine::TextureId textureOf(const Quad& quad) {
    return kindOf(quad) == QuadKind::Picture || kindOf(quad) == QuadKind::PictureDisc ? quad.texture : 0;
}

/// The framebuffer holds colours times alpha; an image holds them apart.
void unpremultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 0 || alpha == 255)
            continue;
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = std::uint8_t(std::min(255u, (pixels[i + c] * 255 + alpha / 2) / alpha));
    }
}

} // namespace

GlRenderer::GlRenderer(MakeCurrent makeCurrent, std::function<void()> swap)
    : makeCurrent_(std::move(makeCurrent)), swap_(std::move(swap)), textures_(makeCurrent_) {
    std::vector<GLushort> indices;
    indices.reserve(quadsPerDraw * 6);
    for (std::size_t quad = 0; quad < quadsPerDraw; ++quad) {
        const auto first = GLushort(quad * 4);
        for (int corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(GLushort(first + corner));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

GlRenderer::~GlRenderer() {
    makeCurrent_();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GlRenderer::setScreen(int pixelWidth, int pixelHeight, engine::Orientation orientation) {
    screenWidth_ = pixelWidth;
    screenHeight_ = pixelHeight;
    orientation_ = orientation;
}

void GlRenderer::present(const DrawList& frame, Size stageSize) {
    makeCurrent_();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glStencilMask(0xff);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const ScreenView view{stageSize, orientation_, {float(screenWidth_), float(screenHeight_)}};
    const engine::Box area = view.wholeArea();
    if (!area.empty()) {
        // The viewport keeps whatever lies off the stage from showing on the bars.
        glViewport(GLint(area.x), GLint(float(screenHeight_) - area.bottom()), GLsizei(area.width),
                   GLsizei(area.height));
        const bool sideways = orientation_ == engine::Orientation::Landscape;
        draw(frame, sideways ? sidewaysToClip(stageSize) : uprightToClip(stageSize),
             area.width / view.shown().width, stageSize);
    }
    swap_();
}

engine::RgbaImage GlRenderer::capture(const DrawList& frame, Size stageSize, int pixelWidth,
                                      int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || stageSize.width <= 0 || stageSize.height <= 0)
        return {};
    makeCurrent_();
    GLuint target = 0;
    GLuint stencil = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth, pixelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, pixelWidth, pixelHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Some drivers only take stencil packed with depth.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelWidth, pixelHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    engine::RgbaImage image{pixelWidth, pixelHeight, {}};
    if (complete) {
        glViewport(0, 0, pixelWidth, pixelHeight);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        draw(frame, uprightToClip(stageSize),
             std::min(float(pixelWidth) / stageSize.width, float(pixelHeight) / stageSize.height), stageSize);
        std::vector<std::uint8_t> bottomUp(std::size_t(pixelWidth) * pixelHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, pixelWidth, pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        image.pixels.resize(bottomUp.size());
        const std::size_t row = std::size_t(pixelWidth) * 4;
        for (int y = 0; y < pixelHeight; ++y)
            std::copy_n(&bottomUp[(std::size_t(pixelHeight) - 1 - y) * row], row, &image.pixels[y * row]);
        unpremultiply(image.pixels);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
    glDeleteTextures(1, &target);
    if (!complete)
        throw std::runtime_error("the graphics driver cannot draw off screen");
    return image;
}

void GlRenderer::collect(const DrawList& frame, float pixelsPerPoint, Size stageSize) {
    vertices_.clear();
    batches_.clear();
    kept_.clear();
    const engine::Box stage{0, 0, stageSize.width, stageSize.height};
    // A clipped quad touches no pixel outside the box around each of its clip's boxes that the stencil
    // counts.
    clipAreas_.clear();
    for (const engine::Clip& clip : frame.clips()) {
        engine::Box area = stage;
        for (std::size_t box = 0; box < std::min(clip.boxes.size(), clipBoxesCounted); ++box)
            area = area.within(engine::boxAround(clip.boxes[box]).grown(kRoundingPixels / pixelsPerPoint));
        clipAreas_.push_back(area);
    }
    const int clipCount = int(frame.clips().size());
    for (const Quad& quad : frame.quads()) {
        if (drawsNothing(quad))
            continue;
        const Look look{
            .texture = textureOf(quad), .blend = quad.blend, .clip = quad.clip < clipCount ? quad.clip : -1};
        const engine::Box reach =
            reachOf(quad, pixelsPerPoint).within(look.clip < 0 ? stage : clipAreas_[std::size_t(look.clip)]);
        if (reach.empty())
            continue;
        int target = joinable(look, reach);
        if (target < 0) {
            batches_.push_back({.blend = look.blend, .clip = look.clip, .reach = reach});
            target = int(batches_.size()) - 1;
            if (reaches_.size() < batches_.size())
                reaches_.emplace_back();
            reaches_[std::size_t(target)].clear();
        }
        Batch& batch = batches_[std::size_t(target)];
        if (batch.texture == 0)
            batch.texture = look.texture;
        ++batch.quads;
        batch.reach = batch.reach.merged(reach);
        addReach(reaches_[std::size_t(target)], reach);
        kept_.push_back({&quad, target});
    }
    // The quads go into the vertices batch by batch, each batch's in the order they came.
    std::size_t first = 0;
    for (Batch& batch : batches_) {
        batch.firstQuad = first;
        first += batch.quads;
    }
    vertices_.resize(first * 4);
    for (Batch& batch : batches_)
        batch.written = 0;
    for (const auto& [quad, b] : kept_) {
        Batch& batch = batches_[std::size_t(b)];
        writeQuad(&vertices_[(batch.firstQuad + batch.written++) * 4], *quad, pixelsPerPoint);
    }
    // Each clip's boxes follow, to be drawn into the stencil when a batch needs them.
    clipStarts_.assign(frame.clips().size(), 0);
    for (std::size_t clip = 0; clip < frame.clips().size(); ++clip) {
        clipStarts_[clip] = vertices_.size() / 4;
        for (const auto& box : frame.clips()[clip].boxes) {
            Quad boxQuad;
            boxQuad.corners = box;
            boxQuad.size = {1, 1}; // drawn as a picture, so that it keeps to its edges
            vertices_.resize(vertices_.size() + 4);
            writeQuad(&vertices_[vertices_.size() - 4], boxQuad, pixelsPerPoint);
        }
    }
}

int GlRenderer::joinable(const Look& look, const engine::Box& reach) const {
    // A quad goes into an earlier batch of its texture, blend and clip when no quad drawn since then
    // overlaps it: it would have covered nothing of theirs, so the picture stays the same with fewer draws.
    // The earliest such batch is taken, so that each layer of a list's rows (frames, texts, the tags over
    // them, the digits over the tags) takes one draw for all the rows, and so do two pages of rows side by
    // side as they slide.
    constexpr int kLookBack = 32;
    constexpr int kQuadsToLookAt = 512;
    int budget = kQuadsToLookAt;
    const int last = int(batches_.size()) - 1;
    int found = -1;
    for (int b = last; b >= 0 && b > last - kLookBack; --b) {
        if (joins(batches_[std::size_t(b)], look))
            found = b;
        if (batches_[std::size_t(b)].reach.overlaps(reach) && meets(std::size_t(b), reach, budget))
            break;
    }
    return found;
}

bool GlRenderer::meets(std::size_t batch, const engine::Box& reach, int& budget) const {
    for (const engine::Box& drawn : reaches_[batch]) {
        if (--budget < 0 || drawn.overlaps(reach))
            return true;
    }
    return false;
}

void GlRenderer::draw(const DrawList& frame, const Transform& stageToClip, float pixelsPerPoint,
                      Size stageSize) {
    const auto collecting = std::chrono::steady_clock::now();
    collect(frame, pixelsPerPoint, stageSize);
    lastBatchingTime_ = std::chrono::steady_clock::now() - collecting;
    lastBatchCount_ = int(batches_.size());
    if (batches_.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    shader_.use(stageToClip);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    int clip = -1;
    for (const Batch& batch : batches_) {
        if (batch.clip != clip) {
            clip = batch.clip;
            if (clip < 0)
                glDisable(GL_STENCIL_TEST);
            else
                writeClip(frame, clip);
        }
        // Colours are premultiplied: normal is "over", additive adds the light.
        glBlendFunc(GL_ONE, batch.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, textures_.glTexture(batch.texture));
        shader_.pointAt(batch.firstQuad * 4);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.quads * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    shader_.disableAttributes();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::writeClip(const DrawList& frame, int clip) {
    // Every box adds one where it covers; the clip is where all of them did.
    const auto boxes = GLint(std::min(frame.clips()[clip].boxes.size(), clipBoxesCounted));
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    shader_.pointAt(clipStarts_[clip] * 4);
    glDrawElements(GL_TRIANGLES, GLsizei(boxes * 6), GL_UNSIGNED_SHORT, nullptr);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, boxes, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace desktop

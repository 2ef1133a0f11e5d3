// The pictures on the graphics card. Pictures are packed into shared 2048x2048 atlases as they load, loose
// ones and small sheets (a font's glyphs, say) alike, so that a screen of many small pictures draws in few
// batches; only pictures over 1024 pixels on a side get a texture of their own, and these can be let go while
// no screen shows them. A big picture that the last atlas has no room for starts a smaller one, rather than a
// full-sized atlas that would stay mostly empty. Every packed picture carries a copy of its edge pixels
// around it, so that a strip one or two pixels wide can be stretched across the screen without its
// neighbours bleeding in.
#pragma once

#include "desktop/render/Gl.h"
#include "engine/device/Renderer.h"

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Pictures being read and decoded beside the run, by their normalised paths.
using PendingReads = std::map<std::string, std::future<std::optional<engine::RgbaImage>>, std::less<>>;
/// Starts reading and decoding each file on a thread of its own. Nothing of it needs the graphics card, so
/// it can start before the window does.
PendingReads startReading(const std::vector<std::filesystem::path>& files);

class GlTextures : public engine::Textures {
public:
    explicit GlTextures(MakeCurrent makeCurrent);
    ~GlTextures() override;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    engine::Picture load(const std::filesystem::path& file) override;
    /// Each file is read and decoded on a thread of its own; only the upload waits for its load.
    void prefetch(const std::vector<std::filesystem::path>& files) override;
    /// Takes over reads started before these textures were made; loads find them as if prefetched.
    void adopt(PendingReads reads);
    engine::Picture upload(const engine::RgbaImage& image) override;
    void release(const engine::Picture& picture) override;
    bool unload(const std::filesystem::path& file) override;

    /// The GL texture for an id; the white texture for 0 or an id this device never gave.
    GLuint glTexture(engine::TextureId id) const;
    std::size_t bytesInUse() const override { return bytes_; }
    GLuint whiteTexture() const { return textures_.front(); }

private:
    struct Atlas;
    /// A picture read from a file, and the bytes of its texture when it has one of its own.
    struct Loaded {
        engine::Picture picture;
        std::size_t ownBytes = 0;
    };

    /// The picture in the last atlas, or in a fresh one; nullopt when even a fresh one has no room.
    std::optional<engine::Picture> pack(const engine::RgbaImage& image);
    Atlas& freshAtlas(int size);
    /// The picture in a texture of its own, under `id` when it is given (a file read again).
    engine::Picture own(const engine::RgbaImage& image, engine::TextureId id = 0);
    engine::TextureId create(int width, int height, const std::uint8_t* pixels, engine::TextureId id = 0);

    MakeCurrent makeCurrent_;
    int atlasSize_ = 2048;
    std::size_t bytes_ = 0;
    std::vector<GLuint> textures_; // id - 1 to GL name (0 once freed); the first is the white texture
    std::vector<engine::TextureId> freeIds_;
    /// The uploaded textures still alive, and their bytes: each photo shown makes one.
    std::map<engine::TextureId, std::size_t> uploaded_;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    std::map<std::string, Loaded, std::less<>> loaded_;
    /// The files whose texture was let go, and the id their pictures keep for when they are read again.
    std::map<std::string, engine::TextureId, std::less<>> unloaded_;
    PendingReads reading_;
};

} // namespace desktop

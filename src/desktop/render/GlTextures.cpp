/*
 * Keeps pictures as GL textures and hands them out as Picture values that name a texture by id.
 * load() takes pixels from a read already started or decodes the file on the spot, then packs them
 * into the newest atlas or gives them a texture of their own. An id is an index into textures_
 * plus one, so a slot outlives its GL texture: unload() holds it for the same file, while
 * release() offers it to a later create(). The reading threads only decode; the methods that call
 * GL do so on their caller's thread, with the context made current first.
 */
#include "desktop/render/GlTextures.h"

#include "desktop/render/PngFile.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace desktop {

namespace {

using engine::Picture;
using engine::RgbaImage;

/// A copy of the edge pixels around each packed picture, then a pixel of nothing before the next one.
constexpr int extrusion = 1;
constexpr int padding = 1;
/// Pictures larger than this on either side are not worth a place in an atlas.
constexpr int largestPacked = 1024;
/// A picture larger than this on either side that starts an atlas after the first starts a smaller one, so
/// that little of it stays empty while the small pictures after it still find room beside it.
constexpr int largestStartingFullAtlas = 512;
// A place in an atlas is three pixels wider and higher than its picture, so 1021 is the longest
// side that fits in this size.
constexpr int smallAtlasSize = 1024;

/// Colours times alpha, as the renderer blends them. Most pixels of a picture are solid or empty.
void premultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        if (alpha == 255)
            continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 becomes 25855 / 255 = 101,
        // where plain division gives 100.
        for (std::size_t c = 0; c < 3; ++c)
            pixels[i + c] = std::uint8_t((pixels[i + c] * alpha + 127) / 255);
    }
}

/// The picture with its edge pixels repeated `extrusion` times on every side.
std::vector<std::uint8_t> extruded(const RgbaImage& image) {
    const int width = image.width + 2 * extrusion;
    const int height = image.height + 2 * extrusion;
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Needs at least one row, since clamp is undefined when its upper bound lies below the
        // lower; load() turns empty pictures away before this. Four rows come out as source rows
        // 0, 0, 1, 2, 3, 3.
        const int sourceY = std::clamp(y - extrusion, 0, image.height - 1);
        for (int x = 0; x < width; ++x) {
            const int sourceX = std::clamp(x - extrusion, 0, image.width - 1);
            std::copy_n(&image.pixels[(std::size_t(sourceY) * image.width + sourceX) * 4], 4,
                        &out[(std::size_t(y) * width + x) * 4]);
        }
    }
    return out;
}

/// A picture as the renderer uploads it: read, and its colours multiplied by alpha.
std::optional<RgbaImage> decode(const std::filesystem::path& file) {
    std::optional<RgbaImage> image = readPng(file);
    if (image)
        premultiply(image->pixels);
    return image;
}

// Works on the text of the path without asking the disk: a/../b.png and b.png share a key, but a
// link and its target do not.
std::string keyOf(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

} // namespace

PendingReads startReading(const std::vector<std::filesystem::path>& files) {
    PendingReads reads;
    // The key is looked up before the launch because std::async would start a second read of a
    // repeated file before emplace could refuse it, and dropping that future would wait for the
    // read to end.
    for (const auto& file : files)
        if (std::string key = keyOf(file); !reads.contains(key))
            reads.emplace(std::move(key), std::async(std::launch::async, decode, file));
    return reads;
}

// The packer's context points into nodes and into itself, so an Atlas must stay where it was set
// up and keep its nodes' size; atlases_ holds pointers for that reason.
struct GlTextures::Atlas {
    engine::TextureId id = 0;
    int size = 0;
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
};

GlTextures::GlTextures(MakeCurrent makeCurrent) : makeCurrent_(std::move(makeCurrent)) {
    makeCurrent_();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    atlasSize_ = std::min(2048, int(largest));
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Has to be the first texture made: whiteTexture() takes the front of textures_, which gives
    // white the id 1.
    create(1, 1, white);
}

GlTextures::~GlTextures() {
    makeCurrent_();
    // Slots already let go hold 0, which glDeleteTextures ignores.
    glDeleteTextures(GLsizei(textures_.size()), textures_.data());
}

GLuint GlTextures::glTexture(engine::TextureId id) const {
    if (id == 0 || id > textures_.size() || textures_[id - 1] == 0)
        return whiteTexture();
    return textures_[id - 1];
}

engine::TextureId GlTextures::create(int width, int height, const std::uint8_t* pixels,
                                     engine::TextureId id) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    bytes_ += std::size_t(width) * std::size_t(height) * 4;
    // A given id must name a slot already set to 0, as unload() leaves it, or the GL name in it
    // would be lost.
    if (id != 0) {
        textures_[id - 1] = texture;
        return id;
    }
    // A released id can come back for any new texture, so a Picture kept past its release() may
    // then show something else.
    if (!freeIds_.empty()) {
        const auto free = freeIds_.back();
        freeIds_.pop_back();
        textures_[free - 1] = texture;
        return free;
    }
    textures_.push_back(texture);
    return engine::TextureId(textures_.size());
}

Picture GlTextures::load(const std::filesystem::path& file) {
    const std::string key = keyOf(file);
    if (auto found = loaded_.find(key); found != loaded_.end())
        return found->second.picture;
    std::optional<RgbaImage> image;
    if (auto reading = reading_.find(key); reading != reading_.end()) {
        // Waits if the read is still running. A future gives its result once, so the entry goes
        // straight after.
        image = reading->second.get();
        reading_.erase(reading);
    } else {
        image = decode(file);
    }
    // A failure is not remembered: the next load() of the file tries the disk again.
    if (!image || image->width == 0 || image->height == 0)
        return {};
    makeCurrent_();
    Loaded loaded;
    // A file read again goes back into the texture its pictures still name.
    const auto returning = unloaded_.find(key);
    const bool alone = image->width > largestPacked || image->height > largestPacked;
    std::optional<Picture> packed;
    if (returning == unloaded_.end() && !alone)
        packed = pack(*image);
    if (packed) {
        loaded.picture = *packed;
    } else {
        // Also reached when pack() finds no room even in a fresh atlas. A returning file comes
        // here whatever its size now, because its earlier pictures name this id and carry no atlas
        // position.
        loaded.picture = own(*image, returning == unloaded_.end() ? 0 : returning->second);
        loaded.ownBytes = std::size_t(image->width) * std::size_t(image->height) * 4;
        if (returning != unloaded_.end())
            unloaded_.erase(returning);
    }
    loaded_.emplace(key, loaded);
    return loaded.picture;
}

bool GlTextures::unload(const std::filesystem::path& file) {
    const auto found = loaded_.find(keyOf(file));
    // Zero ownBytes marks a packed picture, whose atlas other pictures share, so it cannot be let
    // go alone.
    if (found == loaded_.end() || found->second.ownBytes == 0)
        return false;
    makeCurrent_();
    const engine::TextureId id = found->second.picture.texture;
    glDeleteTextures(1, &textures_[id - 1]);
    textures_[id - 1] = 0;
    bytes_ -= found->second.ownBytes;
    // The id stays out of freeIds_, so no other texture can take it before the file is loaded
    // again.
    unloaded_.emplace(found->first, id);
    loaded_.erase(found);
    return true;
}

void GlTextures::prefetch(const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> unread;
    for (const auto& file : files)
        if (const std::string key = keyOf(file); !loaded_.contains(key) && !reading_.contains(key))
            unread.push_back(file);
    adopt(startReading(unread));
}

void GlTextures::adopt(PendingReads reads) {
    // merge() leaves behind the reads whose key is already here; those are dropped on return,
    // which waits for them to finish.
    reading_.merge(reads);
}

Picture GlTextures::upload(const RgbaImage& image) {
    // GL is told only the width and height, so a pixel buffer shorter than they promise would be
    // read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * image.height * 4)
        return {};
    RgbaImage premultiplied = image;
    premultiply(premultiplied.pixels);
    makeCurrent_();
    Picture picture = own(premultiplied);
    uploaded_.emplace(picture.texture, std::size_t(image.width) * std::size_t(image.height) * 4);
    return picture;
}

void GlTextures::release(const Picture& picture) {
    // Only upload() enters ids here, so pictures loaded from files pass through untouched, atlases
    // included.
    const auto found = uploaded_.find(picture.texture);
    if (found == uploaded_.end())
        return;
    makeCurrent_();
    glDeleteTextures(1, &textures_[found->first - 1]);
    textures_[found->first - 1] = 0;
    freeIds_.push_back(found->first);
    bytes_ -= found->second;
    uploaded_.erase(found);
}

Picture GlTextures::own(const RgbaImage& image, engine::TextureId id) {
    Picture picture;
    picture.texture = create(image.width, image.height, image.pixels.data(), id);
    picture.pixels = {float(image.width), float(image.height)};
    return picture;
}

GlTextures::Atlas& GlTextures::freshAtlas(int size) {
    auto fresh = std::make_unique<Atlas>();
    fresh->size = size;
    // With as many nodes as the atlas is wide, the packer cannot run out of them.
    fresh->nodes.resize(std::size_t(size));
    stbrp_init_target(&fresh->context, size, size, fresh->nodes.data(), int(fresh->nodes.size()));
    // Zeroed by the system as it is read, rather than written first.
    const std::unique_ptr<void, decltype(&std::free)> clear(std::calloc(std::size_t(size) * size, 4),
                                                            &std::free);
    fresh->id = create(size, size, static_cast<const std::uint8_t*>(clear.get()));
    // Being last makes it the one atlas that pack() tries from now on; room left in earlier ones
    // is not used again.
    return *atlases_.emplace_back(std::move(fresh));
}

std::optional<Picture> GlTextures::pack(const RgbaImage& image) {
    stbrp_rect rect{};
    rect.w = image.width + 2 * extrusion + padding;
    rect.h = image.height + 2 * extrusion + padding;
    Atlas* atlas = atlases_.empty() ? nullptr : atlases_.back().get();
    if (!atlas || !stbrp_pack_rects(&atlas->context, &rect, 1)) {
        const bool big = image.width > largestStartingFullAtlas || image.height > largestStartingFullAtlas;
        const bool fitsSmall = rect.w <= smallAtlasSize && rect.h <= smallAtlasSize;
        // The first atlas is full-sized. After it, a 700x300 picture needs 703x303 and starts a
        // small one, a 1023 pixel wide one needs 1026 and starts a full one, and so does a 100x100
        // one, being small itself.
        atlas = &freshAtlas(atlas && big && fitsSmall ? std::min(smallAtlasSize, atlasSize_) : atlasSize_);
        if (!stbrp_pack_rects(&atlas->context, &rect, 1))
            return std::nullopt;
    }
    const std::vector<std::uint8_t> border = extruded(image);
    glBindTexture(GL_TEXTURE_2D, glTexture(atlas->id));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, image.width + 2 * extrusion,
                    image.height + 2 * extrusion, GL_RGBA, GL_UNSIGNED_BYTE, border.data());
    const float size = float(atlas->size);
    Picture picture;
    picture.texture = atlas->id;
    // The uv leaves the border out: a picture 100 wide placed at x 0 of a 2048 atlas starts at
    // 1/2048 and spans 100/2048, so filtering at its edge meets the copied pixels.
    picture.uv = {float(rect.x + extrusion) / size, float(rect.y + extrusion) / size,
                  float(image.width) / size, float(image.height) / size};
    picture.pixels = {float(image.width), float(image.height)};
    return picture;
}

} // namespace desktop

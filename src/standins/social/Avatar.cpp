#include "standins/social/Avatar.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace standins {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr std::array<Rgb, 8> kGrounds{{
    {{0xe8, 0x5d, 0x75}},
    {{0xf2, 0x9e, 0x4c}},
    {{0xf1, 0xc4, 0x0f}},
    {{0x6a, 0xbe, 0x45}},
    {{0x3a, 0xb0, 0xc8}},
    {{0x4a, 0x7b, 0xd9}},
    {{0x9b, 0x59, 0xb6}},
    {{0x8d, 0x6e, 0x63}},
}};
constexpr std::array<Rgb, 4> kSkins{{
    {{0xff, 0xe0, 0xbd}},
    {{0xf1, 0xc2, 0x7d}},
    {{0xc6, 0x86, 0x42}},
    {{0x8d, 0x55, 0x24}},
}};
constexpr Rgb kInk{{0x2b, 0x2b, 0x2b}};

std::uint32_t hashOf(std::string_view id) {
    std::uint32_t hash = 2166136261u;
    for (const char letter : id) {
        hash ^= static_cast<unsigned char>(letter);
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

engine::RgbaImage makeAvatar(std::string_view id, int size) {
    const std::uint32_t hash = hashOf(id);
    const Rgb ground = kGrounds[hash % kGrounds.size()];
    const Rgb skin = kSkins[(hash / 8) % kSkins.size()];
    // Eyes set wider or closer, so that friends of one colour still differ.
    const float eyeGap = (hash / 32) % 2 == 0 ? 0.1f : 0.13f;

    engine::RgbaImage image{size, size, std::vector<std::uint8_t>(std::size_t(size) * size * 4)};
    const float unit = float(size);
    auto paint = [&](int x, int y) {
        // Positions as fractions of the side, so every size draws the same face.
        const float u = (float(x) + 0.5f) / unit;
        const float v = (float(y) + 0.5f) / unit;
        const auto within = [&](float cx, float cy, float r) { return std::hypot(u - cx, v - cy) < r; };
        const bool eye = within(0.5f - eyeGap, 0.45f, 0.045f) || within(0.5f + eyeGap, 0.45f, 0.045f);
        const float mouth = std::hypot(u - 0.5f, v - 0.55f);
        const bool onMouth = mouth > 0.13f && mouth < 0.16f && v > 0.6f;
        if (within(0.5f, 0.5f, 0.3f))
            return eye || onMouth ? kInk : skin;
        // The shoulders under the head.
        if (within(0.5f, 1.05f, 0.35f))
            return kInk;
        return ground;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb colour = paint(x, y);
            std::uint8_t* pixel = &image.pixels[(std::size_t(y) * size + x) * 4];
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
            pixel[3] = 0xff;
        }
    return image;
}

} // namespace standins

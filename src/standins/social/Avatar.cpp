/*
 * Paints a cartoon portrait from an id string and returns it as an opaque RGBA image. The id seeds
 * one stream of numbers, and the painting functions draw from it in a fixed order, so a draw
 * added, dropped or moved changes what the later ones get. Shapes go onto a float canvas from back
 * to front, each given as a distance function for where it lies and a fill for its colour.
 * Positions are in picture units with v growing downwards, so the picks, and with them the look,
 * do not depend on the pixel size.
 */
#include "standins/social/Avatar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace standins {

namespace {

// Colours as 0..1 triples; the portrait is painted in floats and rounded once at the end.
struct Rgb {
    float r, g, b;
};

// Takes 0xRRGGBB; bits above the lowest 24 are ignored. 0xff8a9a gives r = 255/255 = 1, g =
// 138/255 = 0.541 and b = 154/255 = 0.604.
constexpr Rgb hex(std::uint32_t value) {
    return {float((value >> 16) & 0xff) / 255.f, float((value >> 8) & 0xff) / 255.f,
            float(value & 0xff) / 255.f};
}

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Only the top is capped. When one channel reaches 1 the others go on rising, so strong
// brightening drifts towards white.
Rgb scaled(Rgb colour, float by) {
    return {std::min(colour.r * by, 1.f), std::min(colour.g * by, 1.f), std::min(colour.b * by, 1.f)};
}
constexpr Rgb kWhite{1, 1, 1};

// Pale grounds, bright clothes, and the hair and skin people have (and a few they choose).
constexpr std::array kGrounds{hex(0xffd6e0), hex(0xffe6c2), hex(0xfff3b0), hex(0xd8f3c4),
                              hex(0xc9eef5), hex(0xd3defc), hex(0xe8d8f8), hex(0xf5e1d0)};
// A list's length is the divisor of its pick. Growing one re-deals that feature among existing ids
// but leaves the later picks alone, since a draw takes one step of the stream whatever its count.
constexpr std::array kClothes{hex(0xe8506c), hex(0xf28c38), hex(0xf4c430), hex(0x5cb84a), hex(0x2fa7c0),
                              hex(0x4a78d8), hex(0x9360c4), hex(0x3d4f8c), hex(0xe06fae), hex(0x2e9e86)};
constexpr std::array kSkins{hex(0xffe2c6), hex(0xf6c9a0), hex(0xe0a878), hex(0xb97a4e), hex(0x8a5432)};
constexpr std::array kHairs{hex(0x3a2a24), hex(0x5e3b22), hex(0x8a5a30), hex(0xc8702e), hex(0xe8c46a),
                            hex(0x2a2a3a), hex(0xe77fa8), hex(0x5fb6c8), hex(0x9a86d8)};
constexpr std::array kEyes{hex(0x5a3a22), hex(0x3f7fc0), hex(0x4a9a50), hex(0x6a4a9a)};

/// Picks from the id: each call draws fresh bits from one mixed stream.
class Picks {
public:
    // Folds the id into the seed byte by byte, xor and then multiply, as FNV-1a does. The cast to
    // unsigned char stops bytes above 127 from being sign-extended, which would give other seeds
    // where char is signed. An empty id keeps the starting value and still yields a portrait.
    explicit Picks(std::string_view id) {
        state_ = 1469598103934665603ull;
        for (const char letter : id) {
            state_ ^= static_cast<unsigned char>(letter);
            state_ *= 1099511628211ull;
        }
    }
    // A SplitMix64 step: the state moves on by a fixed odd amount and only a copy is scrambled, so
    // the stream does not fall into a short loop. The result lies in 0 to count - 1; count must be
    // above zero because it is a divisor.
    int next(int count) {
        state_ += 0x9e3779b97f4a7c15ull;
        std::uint64_t mixed = state_;
        mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
        mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
        mixed ^= mixed >> 31;
        return static_cast<int>(mixed % static_cast<std::uint64_t>(count));
    }
    // Has 1000 even steps with both ends reachable, as next(1000) gives 0 to 999. For 0.085 to
    // 0.115, a draw of 333 gives 0.085 + 0.03 * 333/999 = 0.095.
    float between(float low, float high) { return low + (high - low) * float(next(1000)) / 999.f; }
    template <typename List>
    auto from(const List& list) {
        return list[std::size_t(next(int(list.size())))];
    }

private:
    std::uint64_t state_;
};

// Distances to shapes in picture units (the side is 1), negative inside.
float circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}
// The sign is right everywhere, but the size is a true distance only for a circle. It is scaled by
// the smaller radius, so along the longer axis it comes out too small and an outline there is
// wider than asked.
float ellipse(float u, float v, float cx, float cy, float rx, float ry) {
    return (std::hypot((u - cx) / rx, (v - cy) / ry) - 1) * std::min(rx, ry);
}
// Measures from an inner rectangle shrunk by the radius, then takes the radius off again to round
// the corners. For the neck, 0.43 to 0.57 wide with radius 0.05, the point u = 0.57 at mid height
// has qx = 0.05 and qy = -0.04, giving 0.05 + 0 - 0.05 = 0, on the edge.
float box(float u, float v, float left, float top, float right, float bottom, float radius) {
    const float qx = std::abs(u - (left + right) / 2) - (right - left) / 2 + radius;
    const float qy = std::abs(v - (top + bottom) / 2) - (bottom - top) / 2 + radius;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
}

using Distance = std::function<float(float, float)>;
using Fill = std::function<Rgb(float, float)>;

/// Light from the top left on a round thing: brighter there, a shade at the bottom right.
Fill rounded(Rgb base, float cx, float cy, float rx, float ry) {
    // Captured by value, because the fill is called after this function's arguments are gone.
    return [=](float u, float v) {
        const float nx = (u - cx) / rx;
        const float ny = (v - cy) / ry;
        const float light = std::clamp(-(nx + ny) * 0.5f, -1.f, 1.f);
        // The shade starts at 55% of the way out and is full at the rim. At nx = ny = 0.7, light
        // is -0.7 and shade about 0.98, so the base is scaled by 1 - 0.084 - 0.156 = 0.76.
        const float edge = std::clamp((std::hypot(nx, ny) - 0.55f) / 0.45f, 0.f, 1.f);
        const float shade = edge * std::max(0.f, (nx + ny) / 1.4f);
        return scaled(base, 1 + 0.12f * light - 0.16f * shade);
    };
}

class Canvas {
public:
    // The size is not checked here and must not be negative; downloadPicture lets through 1 to
    // 1024.
    explicit Canvas(int size) : size_(size), pixels_(std::size_t(size) * size, kWhite) {}

    /// Paints a shape with an outline `outline` wide in a darker shade, smoothed over one pixel.
    void shape(const Distance& distance, const Fill& fill, float outline = 0, float alpha = 1,
               float softness = 1) {
        // The portrait is drawn a little large and framed close, the face a touch above the middle.
        constexpr float kZoom = 1.14f, kFocusY = 0.6f;
        const float side = float(size_);
        // Pixels per picture unit, zoom included; it turns distances into pixels for the smoothing
        // below.
        const float unit = side * kZoom;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                // Samples the pixel's centre and zooms about (0.5, 0.6). The visible part runs
                // from about 0.06 to 0.94 in u and 0.07 to 0.95 in v; anything painted beyond is
                // cropped.
                const float u = 0.5f + ((float(x) + 0.5f) / side - 0.5f) / kZoom;
                const float v = kFocusY + ((float(y) + 0.5f) / side - kFocusY) / kZoom;
                const float d = distance(u, v);
                // Coverage is 0.5 right on the edge and runs from 1 to 0 over `softness` pixels,
                // which must not be zero. It counts pixels, not picture units, so a soft edge
                // takes up a smaller share of a larger picture.
                const float outer = std::clamp(0.5f - d * unit / softness, 0.f, 1.f);
                if (outer <= 0)
                    continue;
                Rgb& pixel = pixels_[std::size_t(y) * size_ + x];
                const Rgb colour = fill(u, v);
                if (outline > 0) {
                    // The same shape shrunk by the outline's width, so the line lies inside the
                    // edge and does not make the shape bigger. The dark shade goes down first over
                    // the whole shape and the fill then covers the inner part.
                    const float inner = std::clamp(0.5f - (d + outline) * unit, 0.f, 1.f);
                    pixel = mix(pixel, scaled(colour, 0.62f), outer * alpha);
                    pixel = mix(pixel, colour, inner * alpha);
                } else {
                    pixel = mix(pixel, colour, outer * alpha);
                }
            }
    }

    engine::RgbaImage image() const {
        engine::RgbaImage out{size_, size_, std::vector<std::uint8_t>(pixels_.size() * 4)};
        for (std::size_t index = 0; index < pixels_.size(); ++index) {
            const Rgb& pixel = pixels_[index];
            // Rounded rather than cut off, since a channel such as 138/255 may come back as a hair
            // under 138.
            out.pixels[index * 4] = std::uint8_t(std::lround(std::clamp(pixel.r, 0.f, 1.f) * 255));
            out.pixels[index * 4 + 1] = std::uint8_t(std::lround(std::clamp(pixel.g, 0.f, 1.f) * 255));
            out.pixels[index * 4 + 2] = std::uint8_t(std::lround(std::clamp(pixel.b, 0.f, 1.f) * 255));
            out.pixels[index * 4 + 3] = 0xff;
        }
        return out;
    }

private:
    int size_;
    std::vector<Rgb> pixels_;
};

Fill flat(Rgb colour) {
    return [colour](float, float) { return colour; };
}

// The face's layout, in picture units.
constexpr float kHeadX = 0.5f, kHeadY = 0.47f, kHeadRx = 0.245f, kHeadRy = 0.235f;
// In picture units, so lines grow with the picture: 0.022 * 1.14 * 256 is about 6.4 pixels at size
// 256, and 1.6 at size 64.
constexpr float kLine = 0.022f;

void ground(Canvas& canvas, Picks& picks) {
    const Rgb pale = picks.from(kGrounds);
    const Rgb deep = scaled(pale, 0.84f);
    const int pattern = picks.next(4);
    // A distance of -1 everywhere counts as deep inside, so this fill covers the whole canvas.
    // Pattern 3 matches no branch and leaves the plain gradient.
    canvas.shape([](float, float) { return -1.f; },
                 [=](float u, float v) {
                     Rgb colour = mix(mix(pale, kWhite, 0.35f), deep, v);
                     float mark = 0;
                     if (pattern == 0) { // polka dots
                         // The place within one of seven cells per unit, from -0.5 to 0.5 with the
                         // dot at 0: u = 0.5 gives 3.5 - 3 - 0.5 = 0.
                         const float gu = u * 7 - std::floor(u * 7) - 0.5f;
                         const float gv = v * 7 - std::floor(v * 7) - 0.5f;
                         mark = std::hypot(gu, gv) < 0.18f ? 1.f : 0.f;
                     } else if (pattern == 1) { // soft diagonal stripes
                         mark = std::sin((u + v) * 26) > 0.3f ? 1.f : 0.f;
                     } else if (pattern == 2) { // sunburst
                         const float angle = std::atan2(v - kHeadY, u - kHeadX);
                         // The multiplier is the number of rays. It must stay whole, or a seam
                         // would show to the left of the head, where atan2 jumps from pi to -pi.
                         mark = std::sin(angle * 12) > 0 ? 1.f : 0.f;
                     }
                     return mix(colour, kWhite, 0.28f * mark);
                 });
    // A pale glow behind the head lifts the face off the ground.
    canvas.shape([](float u, float v) { return circle(u, v, kHeadX, kHeadY, 0.36f); }, flat(kWhite), 0, 0.35f,
                 18);
}

void body(Canvas& canvas, Picks& picks, Rgb skin, Rgb cloth) {
    // Style 0 is plain, 1 striped, 2 hooded and 3 collared; the last still gets the round neckline
    // below, with the collar painted over it.
    const int style = picks.next(4);
    const Rgb accent = mix(cloth, kWhite, 0.55f);
    // The neck, darker under the chin.
    canvas.shape(
        [](float u, float v) { return box(u, v, 0.43f, 0.6f, 0.57f, 0.78f, 0.05f); },
        [=](float, float v) { return scaled(skin, 0.8f + 0.1f * std::clamp((v - 0.64f) / 0.08f, 0.f, 1.f)); },
        kLine);
    canvas.shape([](float u, float v) { return ellipse(u, v, 0.5f, 1.08f, 0.42f, 0.37f); },
                 [=](float u, float v) {
                     Rgb colour = rounded(cloth, 0.5f, 1.08f, 0.42f, 0.37f)(u, v);
                     if (style == 1 && std::sin(v * 80) > 0.2f)
                         colour = mix(colour, kWhite, 0.6f);
                     return colour;
                 },
                 kLine);
    // The neckline: round for a tee, a hood behind the neck, or a pair of white collar points.
    if (style == 2) {
        canvas.shape([](float u, float v) { return ellipse(u, v, 0.5f, 0.745f, 0.16f, 0.06f); },
                     rounded(scaled(cloth, 0.85f), 0.5f, 0.745f, 0.16f, 0.06f), kLine);
        // Repaints the front of the neck, which the hood has just covered.
        canvas.shape([](float u, float v) { return box(u, v, 0.44f, 0.68f, 0.56f, 0.76f, 0.05f); },
                     flat(scaled(skin, 0.86f)), kLine);
        for (const float side : {-1.f, 1.f})
            canvas.shape(
                [side](float u, float v) {
                    return box(u, v, 0.5f + side * 0.055f - 0.008f, 0.8f, 0.5f + side * 0.055f + 0.008f, 0.9f,
                               0.008f);
                },
                flat(accent));
    } else {
        // The max of two distances keeps only the overlap of the shapes: here the ellipse's lower
        // half, below v = 0.72. The faces and hair below are cut the same way.
        canvas.shape(
            [](float u, float v) { return std::max(ellipse(u, v, 0.5f, 0.72f, 0.075f, 0.05f), 0.72f - v); },
            flat(scaled(skin, 0.86f)), kLine);
    }
    if (style == 3)
        for (const float side : {-1.f, 1.f})
            canvas.shape(
                [side](float u, float v) {
                    // A triangle from the neck's side down towards the chest.
                    const float x = (u - 0.5f) * side;
                    // Four straight cuts, with x mirrored so that one formula serves both sides.
                    // At v = 0.72 the point spans x from 0.035 to 0.06, and at 0.8 from 0.035 to
                    // 0.156.
                    return std::max({0.72f - v, v - 0.8f, 0.035f - x, x - 0.06f - (v - 0.72f) * 1.2f});
                },
                flat(hex(0xfdfbf6)), kLine * 0.7f);
}

// Has to be painted before the body and head, which then hide its middle. Styles 0, 4 and 6 add
// nothing here; frontHair gets the same style, so the two halves match.
void backHair(Canvas& canvas, int style, Rgb hair) {
    const Fill fill = rounded(hair, kHeadX, kHeadY, 0.3f, 0.3f);
    if (style == 1) // a bob down to the jaw
        canvas.shape([](float u, float v) { return box(u, v, 0.22f, 0.28f, 0.78f, 0.68f, 0.13f); }, fill,
                     kLine);
    else if (style == 2) // long hair falling behind the shoulders
        canvas.shape([](float u, float v) { return box(u, v, 0.22f, 0.28f, 0.78f, 0.98f, 0.14f); }, fill,
                     kLine);
    else if (style == 3) // two buns
        for (const float side : {-1.f, 1.f})
            canvas.shape([side](float u, float v) { return circle(u, v, 0.5f + side * 0.2f, 0.24f, 0.085f); },
                         rounded(hair, 0.5f + side * 0.2f, 0.24f, 0.085f, 0.085f), kLine);
    else if (style == 5) // a ponytail to one side
        canvas.shape([](float u, float v) { return ellipse(u, v, 0.78f, 0.44f, 0.08f, 0.13f); },
                     rounded(hair, 0.78f, 0.44f, 0.08f, 0.13f), kLine);
}

void head(Canvas& canvas, Rgb skin) {
    // Ears come first: the head reaches out to 0.255 and 0.745, past their centres at 0.26 and
    // 0.74, and covers their inner halves.
    for (const float side : {-1.f, 1.f})
        canvas.shape([side](float u, float v) { return circle(u, v, kHeadX + side * 0.24f, 0.5f, 0.045f); },
                     rounded(skin, kHeadX + side * 0.24f, 0.5f, 0.045f, 0.045f), kLine);
    canvas.shape([](float u, float v) { return ellipse(u, v, kHeadX, kHeadY, kHeadRx, kHeadRy); },
                 rounded(skin, kHeadX, kHeadY, kHeadRx, kHeadRy), kLine);
}

void frontHair(Canvas& canvas, Picks& picks, int style, Rgb hair, Rgb cloth) {
    const Fill fill = rounded(hair, kHeadX, kHeadY - 0.05f, kHeadRx, kHeadRy);
    if (style == 6) { // a knitted hat instead
        const Rgb wool = mix(cloth, kWhite, 0.2f);
        canvas.shape([](float u, float v) { return circle(u, v, 0.5f, 0.17f, 0.055f); },
                     rounded(mix(wool, kWhite, 0.5f), 0.5f, 0.17f, 0.055f, 0.055f), kLine);
        canvas.shape(
            [](float u, float v) { return std::max(ellipse(u, v, 0.5f, 0.42f, 0.265f, 0.24f), v - 0.36f); },
            [=](float u, float v) {
                const Rgb colour = rounded(wool, 0.5f, 0.36f, 0.26f, 0.2f)(u, v);
                return std::sin(u * 70) > 0.5f ? scaled(colour, 0.92f) : colour;
            },
            kLine);
        // The band spans 0.32 to 0.39 and hides the dome's straight cut at 0.36, so it must follow
        // the dome.
        canvas.shape([](float u, float v) { return box(u, v, 0.24f, 0.32f, 0.76f, 0.39f, 0.035f); },
                     rounded(scaled(cloth, 0.9f), 0.5f, 0.35f, 0.26f, 0.05f), kLine);
        return;
    }
    // Drawn only when there is no hat. Moving this draw above the hat's return would shift the
    // stream for hat wearers and change their faces.
    const float sweep = picks.between(-0.08f, 0.08f);
    Distance cap;
    if (style == 4) { // curls all round the crown
        cap = [](float u, float v) {
            float nearest = std::max(ellipse(u, v, kHeadX, kHeadY - 0.03f, 0.26f, 0.25f), v - 0.34f);
            for (int curl = 0; curl <= 8; ++curl) {
                // Runs from pi to 2 pi, where the sine is negative and so points up: curl 0 sits
                // at the left, 4 at the top (0.5, 0.21) and 8 at the right.
                const float angle = std::numbers::pi_v<float> * (1 + float(curl) / 8);
                // The min joins the shapes into one, so a single outline runs round all the curls
                // instead of one round each.
                nearest = std::min(nearest, circle(u, v, kHeadX + 0.25f * std::cos(angle),
                                                   kHeadY - 0.02f + 0.24f * std::sin(angle), 0.065f));
            }
            return nearest;
        };
    } else {
        // A fringe in soft scallops, swept to one side by a little.
        cap = [sweep](float u, float v) {
            const float fringe = 0.35f + sweep * (u - 0.5f) * 2 +
                                 0.03f * std::abs(std::sin((u - 0.5f) * std::numbers::pi_v<float> * 4));
            // Beyond 0.19 from the middle the hair's lower edge slopes down, to 0.38 at u = 0.75.
            // The lower of this and the fringe wins, so a sweep that lifts the fringe cannot bare
            // the temples.
            const float sides = 0.35f + 0.5f * std::max(0.f, std::abs(u - 0.5f) - 0.19f);
            return std::max(ellipse(u, v, kHeadX, kHeadY - 0.01f, 0.262f, 0.255f),
                            v - std::max(fringe, sides));
        };
    }
    canvas.shape(cap, fill, kLine);
    // One soft shine on the hair.
    canvas.shape([](float u, float v) { return ellipse(u, v, 0.4f, 0.3f, 0.07f, 0.025f); }, flat(kWhite), 0,
                 0.3f, 3);
}

void face(Canvas& canvas, Picks& picks, Rgb skin) {
    const float gap = picks.between(0.085f, 0.115f);
    // Drawn even when the eyes turn out closed, which keeps the picks after it in step.
    const Rgb iris = picks.from(kEyes);
    const bool happy = picks.next(6) == 0;
    const bool glasses = picks.next(5) == 0;
    const bool freckles = picks.next(4) == 0;
    const int mouth = picks.next(3);
    const Rgb ink = hex(0x3a2a3a);
    // Must stay constexpr: lambdas below that capture only x read it without a capture.
    constexpr float eyeY = 0.525f;

    for (const float side : {-1.f, 1.f}) {
        const float x = 0.5f + side * gap;
        // Cheeks, a soft blush under each eye.
        canvas.shape(
            [x, side](float u, float v) { return ellipse(u, v, x + side * 0.045f, 0.595f, 0.04f, 0.024f); },
            flat(hex(0xff8a9a)), 0, 0.45f, 4);
        if (happy) {
            canvas.shape(
                [x](float u, float v) {
                    // The abs turns the circle into a ring 0.018 thick, and the cut keeps its
                    // upper half: a closed, smiling eye.
                    return std::max(std::abs(circle(u, v, x, eyeY + 0.02f, 0.035f)) - 0.009f,
                                    v - (eyeY + 0.02f));
                },
                flat(ink));
        } else {
            // Big glossy eyes: dark above, the iris's colour glowing below, two sparks of light.
            canvas.shape([x](float u, float v) { return ellipse(u, v, x, eyeY, 0.045f, 0.056f); },
                         [=](float, float v) {
                             // Pure ink down to v = 0.515, then blending to the full iris colour
                             // at 0.565.
                             return mix(ink, iris, std::clamp((v - eyeY + 0.01f) / 0.05f, 0.f, 1.f));
                         });
            // The sparks' offsets are not mirrored by side, so both eyes seem lit from the same
            // direction.
            canvas.shape([x](float u, float v) { return circle(u, v, x - 0.016f, eyeY - 0.02f, 0.018f); },
                         flat(kWhite));
            canvas.shape([x](float u, float v) { return circle(u, v, x + 0.016f, eyeY + 0.022f, 0.008f); },
                         flat(kWhite), 0, 0.85f);
        }
        if (glasses)
            canvas.shape([x](float u, float v) { return std::abs(circle(u, v, x, eyeY, 0.075f)) - 0.008f; },
                         flat(hex(0x5a4a6a)));
        if (freckles)
            for (int dot = 0; dot < 3; ++dot)
                canvas.shape(
                    [x, side, dot](float u, float v) {
                        return circle(u, v, x + side * (0.02f + 0.02f * float(dot)),
                                      0.6f + 0.012f * float(dot % 2), 0.006f);
                    },
                    flat(scaled(skin, 0.7f)), 0, 0.8f);
    }
    if (glasses)
        canvas.shape(
            [gap](float u, float v) {
                // Fills the space between the rims. The gap is at least 0.085, more than the rims'
                // radius of 0.075, so the left end stays left of the right one: 0.49 to 0.51 at
                // the narrowest.
                return box(u, v, 0.5f - gap + 0.075f, eyeY - 0.012f, 0.5f + gap - 0.075f, eyeY - 0.002f,
                           0.004f);
            },
            flat(hex(0x5a4a6a)));

    const Rgb lips = hex(0x9a3a46);
    if (mouth == 0) { // a small smile
        canvas.shape(
            [](float u, float v) {
                return std::max(std::abs(circle(u, v, 0.5f, 0.575f, 0.04f)) - 0.008f, 0.59f - v);
            },
            flat(lips));
    } else if (mouth == 1) { // a laugh, open
        canvas.shape(
            [](float u, float v) { return std::max(circle(u, v, 0.5f, 0.6f, 0.038f), 0.6f - v); },
            [=](float u, float v) { return circle(u, v, 0.5f, 0.655f, 0.03f) < 0 ? hex(0xf27a8a) : lips; },
            0.006f);
    } else { // a little "o" of surprise
        canvas.shape([](float u, float v) { return ellipse(u, v, 0.5f, 0.625f, 0.016f, 0.02f); }, flat(lips));
    }
}

} // namespace

// The call order is both the layering and the order of picks. Colours are drawn after the ground
// has taken its two picks, and the face comes last so that glasses lie over the hair.
engine::RgbaImage makeAvatar(std::string_view id, int size) {
    Picks picks(id);
    Canvas canvas(size);
    ground(canvas, picks);
    const Rgb skin = picks.from(kSkins);
    const Rgb hair = picks.from(kHairs);
    const Rgb cloth = picks.from(kClothes);
    const int hairStyle = picks.next(7);
    backHair(canvas, hairStyle, hair);
    body(canvas, picks, skin, cloth);
    head(canvas, skin);
    frontHair(canvas, picks, hairStyle, hair, cloth);
    face(canvas, picks, skin);
    return canvas.image();
}

} // namespace standins

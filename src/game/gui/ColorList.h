// The palette: the colours of texts and labels, and the looks that the catalog's colour names stand for.
// `itemColors` dyes pet body parts, clothes, eggs and item icons; `wallpaperColors` colours room walls,
// their shadows and the wallpaper icons. All of it is constant.
#pragma once

#include "engine/Geometry.h"
#include "engine/display/Shapes.h"

#include <array>
#include <string_view>

namespace game {

/// A catalog colour for a picture: a tint that multiplies it, after a 3 by 3 matrix (row by row: output red,
/// green, blue as weighted sums of the input's) that moves its hue and keeps greys as bright as they were.
struct ItemColor {
    std::string_view name;
    engine::Color tint;
    std::array<float, 9> matrix;
};

/// A wallpaper theme: the fill of its icon in lists, and the shadow tint of its room.
struct WallpaperColor {
    std::string_view name;
    engine::Color background;
    engine::Color shadow;
};

struct ColorList {
    using Color = engine::Color;

    static constexpr Color boldGreenText = Color::rgb(0.22f, 0.38f, 0, 1);
    static constexpr Color normalGreenText = Color::rgb(0.34f, 0.55f, 0.03f, 1);
    static constexpr Color virtualMoneyPrice = Color::rgb(0, 0.39f, 0, 1);
    static constexpr Color realMoneyPrice = Color::rgb(1, 1, 1, 1);
    static constexpr Color boldBlueText = Color::rgb(0, 0.34f, 0.5f, 1);
    static constexpr Color normalBlueText = Color::rgb(0, 0.62f, 0.84f);
    /// A yellow that no screen draws with.
    static constexpr Color vinculatedColor = Color::rgb(1, 0.82f, 0);
    static constexpr Color brownText = Color::rgb(0.53f, 0.25f, 0.02f);
    static constexpr Color badgeTextColor = Color::rgb(0.96f, 0.96f, 0.82f);
    static constexpr Color orangeBoldColor = Color::rgb(0.5f, 0.2f, 0.02f);
    static constexpr Color yellowColor = Color::rgb(0.98f, 0.93f, 0.32f);
    static constexpr Color redBoldColor = Color::rgb(0.86f, 0.16f, 0);

    static constexpr std::array<ItemColor, 18> itemColors{{
        {"greenpea", {0.15f, 0.79f, 0.57f}, {-0.57f, 0.97f, 0.59f, 0.46f, 0.53f, 0, 0, 1.69f, -0.69f}},
        {"greenwatermelon",
         {0.6f, 0.89f, 0.25f},
         {1.02f, 0.13f, -0.16f, -0.02f, 0.97f, 0.05f, 0.13f, -0.11f, 0.97f}},
        {"pacificblue",
         {0.07f, 0.89f, 0.86f},
         {1.02f, 0.28f, -0.31f, -0.03f, 0.93f, 0.1f, 0.28f, -0.2f, 0.91f}},
        {"skyblue", {0.24f, 0.81f, 1}, {1.02f, 0.13f, -0.16f, -0.02f, 0.97f, 0.05f, 0.13f, -0.11f, 0.97f}},
        {"bluecalypso",
         {0.13f, 0.49f, 0.67f},
         {1.02f, 0.13f, -0.16f, -0.02f, 0.97f, 0.05f, 0.13f, -0.11f, 0.97f}},
        {"purplepinhata",
         {0.73f, 0.57f, 0.87f},
         {1.02f, 0.13f, -0.16f, -0.02f, 0.97f, 0.05f, 0.13f, -0.11f, 0.97f}},
        {"strawberrypink",
         {0.95f, 0.5f, 0.69f},
         {-0.13f, 0.13f, 0.99f, 0.39f, 0.8f, -0.19f, -0.52f, 1.54f, -0.01f}},
        {"redcherry",
         {0.99f, 0.38f, 0.37f},
         {0.42f, -0.26f, 0.83f, 0.23f, 0.97f, -0.2f, -0.57f, 0.97f, 0.59f}},
        {"mangotango",
         {0.94f, 0.6f, 0.2f},
         {-0.19f, 0.2f, 0.98f, 0.4f, 0.77f, -0.18f, -0.49f, 1.59f, -0.09f}},
        {"mustard", {1, 0.95f, 0.35f}, {-0.59f, 1.29f, 0.3f, 0.44f, 0.45f, 0.09f, 0.28f, 1.54f, -0.82f}},
        {"indianbrown",
         {0.96f, 0.64f, 0.43f},
         {0.91f, -0.16f, 0.24f, 0.04f, 1.02f, -0.07f, -0.19f, 0.2f, 0.98f}},
        {"brownclay", {0.62f, 0.51f, 0.36f}, {0.97f, -0.05f, 0.08f, 0.01f, 1.01f, -0.02f, -0.06f, 0.06f, 1}},
        {"stardust",
         {0.84f, 0.75f, 0.67f},
         {0.95f, -0.11f, 0.16f, 0.02f, 1.01f, -0.04f, -0.13f, 0.13f, 0.99f}},
        {"snowwhite", {1, 1, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"mysticsilver",
         {0.87f, 0.93f, 0.95f},
         {1.02f, 0.2f, -0.23f, -0.02f, 0.95f, 0.07f, 0.21f, -0.16f, 0.94f}},
        {"hippiegray",
         {0.7f, 0.76f, 0.81f},
         {1.02f, 0.28f, -0.31f, -0.03f, 0.93f, 0.1f, 0.28f, -0.2f, 0.91f}},
        {"darkninja",
         {0.15f, 0.26f, 0.33f},
         {1.02f, 0.28f, -0.31f, -0.03f, 0.93f, 0.1f, 0.28f, -0.2f, 0.91f}},
        {"goldenboy",
         {0.98f, 0.83f, 0.33f},
         {0.48f, -0.28f, 0.79f, 0.2f, 0.99f, -0.2f, -0.55f, 0.89f, 0.66f}},
    }};

    static constexpr std::array<WallpaperColor, 6> wallpaperColors{{
        {"malibu", {0.42f, 0.95f, 0.96f}, {0.43f, 0.74f, 0.82f}},
        {"magic", {0.72f, 0.67f, 1}, {0.63f, 0.6f, 0.91f}},
        {"juicy", {1, 0.81f, 0.68f}, {1, 0.61f, 0.37f}},
        {"cocktail", {1, 0.78f, 0.86f}, {1, 0.47f, 0.63f}},
        {"summer", {1, 0.92f, 0.6f}, {1, 0.76f, 0.49f}},
        {"jungle", {0.7f, 0.96f, 0.53f}, {0.59f, 0.78f, 0.16f}},
    }};

    /// The entry of a catalog colour name; a name the palette lacks is a fault in the catalog (it throws).
    static const ItemColor& itemColor(std::string_view name);
    static const WallpaperColor& wallpaperColor(std::string_view name);
};

/// Dyes a picture with a catalog colour: the tint as its fill, at `alpha`, and the matrix as its filter.
inline void applyItemColor(engine::Painted& picture, const ItemColor& color, float alpha = 1) {
    picture.setFillColor(color.tint.r, color.tint.g, color.tint.b, alpha);
    picture.filter = engine::ColorMatrix::weights(color.matrix);
}

} // namespace game

/*
 * Builds the scenery in layers inside views handed to it and then moves it one frame at a time.
 * The build methods fill the handles that the step, aim and beam methods use without a check, so
 * each layer has to be built before its methods are called. buildBackdrop leaves the drifting and
 * big clouds without places, which shuffleClouds gives them before stepSky moves the drifting
 * ones. Whether the laser arrow is visible is the one record of which aim is in use: showLaserAim
 * sets it and stepAim reads it.
 */
#include "game/minigames/game4/Game4Decor.h"

#include "engine/Runtime.h"
#include "game/gui/ColorList.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/minigames/game4/Game4Sheets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::game4 {
namespace {

using namespace std::chrono_literals;
using engine::Ease;

constexpr float kWrap = 4.02f;
// The moon's counter has a cycle of 4, so at this step one breath takes about 67 frames.
constexpr float kSunVel = 0.06f;
/// Where a dot starts and where it goes back to the start.
constexpr float kDotStart = -15;
// The 60 between start and top take 120 frames at the 0.5 a frame of stepAim.
constexpr float kDotTop = -75;
/// The board is drawn for a screen 320 wide and 480 high and moved to the middle of others.
constexpr float kBoardWidth = 320;
constexpr float kBoardHeight = 480;

struct CloudFrame {
    const char* frame;
    float width, height;
};
constexpr std::array<CloudFrame, 8> kDrifting{{{"cloud_mid1", 84, 68},
                                               {"cloud_mid2", 76, 86},
                                               {"cloud_mid3", 87, 66},
                                               {"cloud_mid4", 65, 55},
                                               {"cloud_small1", 33, 37},
                                               {"cloud_small2", 42, 39},
                                               {"cloud_small3", 32, 28},
                                               {"cloud_small4", 26, 30}}};

// The aim takes the colour of the held piece.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAimColors{
    {{"keychest", "goldenboy"},
     {"blue", "skyblue"},
     {"green", "greenwatermelon"},
     {"red", "redcherry"},
     {"pink", "strawberrypink"},
     {"purple", "purplepinhata"}}};

} // namespace

// All three are kept by reference and have to outlive this object.
Game4Decor::Game4Decor(engine::Runtime& runtime, GUIKit& kit, const CustomFramework& screen)
    : runtime_(runtime), kit_(kit), screen_(screen) {}

engine::Image& Game4Decor::image(engine::Group& parent, const char* frame, float width, float height) {
    return parent.add<engine::Image>(kit_.sheets().frame(sheetOf(frame), frame), width, height);
}

// On a screen with middleX at 200 the board starts 40 in, so a boardX of 25 becomes 65; with
// middleX at 160 nothing changes.
float Game4Decor::screenX(float boardX) const {
    return boardX + screen_.middleX - kBoardWidth / 2;
}

float Game4Decor::screenY(float boardY) const {
    return boardY + screen_.middleY - kBoardHeight / 2;
}

void Game4Decor::buildBackdrop(engine::Group& view) {
    auto& backdrop = view.add<engine::Group>();
    // The group sits at the middle of the screen, so the places inside it, and those in
    // shuffleClouds and stepSky, are measured from there.
    backdrop.setPosition(screen_.middleX, screen_.middleY);
    image(backdrop, "sky", 384, 568);

    // Glow and disc share a group so that stepSky can scale them as one.
    auto& moon = backdrop.add<engine::Group>();
    moon.setPosition(98, -160);
    image(moon, "moonlight", 322, 322);
    image(moon, "moon", 160, 160);
    moonGroup_ = moon;

    auto& drifting = backdrop.add<engine::Group>();
    for (const auto& cloud : kDrifting)
        clouds_.push_back({image(drifting, cloud.frame, cloud.width, cloud.height)});
    leftCloud_ = image(backdrop, "cloud_big", 292, 252);
    rightCloud_ = image(backdrop, "cloud_big", 292, 252);
    image(backdrop, "clouds_base", 384, 141).y = 213.5f;

    // The clouds in front are the colour of the sea of clouds they stand in.
    auto& front = backdrop.add<engine::Group>();
    // Half of the sky's height of 568, which puts this group's origin on the sky's lower edge.
    front.y = 284;
    auto tinted = [&](const char* frame, float width, float height, float atX, float atY, float turn) {
        auto& cloud = image(front, frame, width, height);
        cloud.setPosition(atX, atY);
        cloud.rotation = turn;
        cloud.setFillColor(0.19f, 0.66f, 0.71f);
        return engine::Handle<engine::Image>(cloud);
    };
    // Measured from the middle, -middleX is the left edge of the screen and middleX the right one,
    // so these two clouds keep to the edges at any width. Their handles are dropped because
    // nothing moves them later.
    tinted("cloud_big", 292, 252, -screen_.middleX, 35, 80);
    tinted("cloud_big", 292, 252, screen_.middleX - 71, 38, -85);
    for (auto [atX, atY] : {std::pair{-204.f, -110.f}, {-17.f, 0.f}, {198.f, -118.f}})
        frontClouds_.push_back(tinted("cloud_small1", 66, 74, atX, atY, 0));
}

void Game4Decor::buildStripes(engine::Group& view) {
    auto& stripes = view.add<engine::Group>();
    stripes.setPosition(screen_.middleX - kBoardWidth / 2, screen_.middleY - 30);
    for (int i = 1; i <= 4; ++i) {
        auto& stripe = stripes.add<engine::Group>();
        // Gives 25, 115, 205 and 295: stripes 45 wide with gaps of 45 between them.
        stripe.x = float(90 * i - 65);
        // Half the line's 290 plus half the cap's 23 is 156.5, so the cap meets the end of the
        // line. The lower cap is the same picture turned over.
        image(stripe, "top", 45, 23).y = -156.5f;
        image(stripe, "line", 45, 290);
        auto& bottom = image(stripe, "top", 45, 23);
        bottom.y = 156.5f;
        bottom.rotation = 180;
    }
}

void Game4Decor::buildEffects(engine::Group& view) {
    auto& effects = view.add<engine::Group>();
    // Kept because showCombo adds its badges to this group later.
    effects_ = effects;
    auto& beam = image(effects, "laser_light", 53, 336);
    beam.setPosition(screen_.middleX, screenY(231));
    beam.alpha = 0;
    beam_ = beam;
    auto& stars = effects.add<engine::Group>();
    stars.setPosition(screen_.middleX, screenY(231));
    stars.alpha = 0;
    stars_ = stars;
    // Place and scale of each star, listed from the bottom up; fireBeam lights them in this order.
    constexpr std::array<std::array<float, 3>, 5> kStars{
        {{-10, 123, 0.6f}, {5, 60, 1.1f}, {-12, 6, 0.9f}, {9, -60, 1.2f}, {2, -130, 0.7f}}};
    for (auto [atX, atY, scale] : kStars) {
        auto& star = image(stars, "explosion_star", 16, 16);
        star.setPosition(atX, atY);
        star.setScale(scale);
        star.alpha = 0;
    }
}

void Game4Decor::buildAim(engine::Group& view) {
    auto& aimGroup = view.add<engine::Group>();
    // Starts at the board's left edge, so aimAt can use a board x as it is.
    aimGroup.setPosition(screen_.middleX - kBoardWidth / 2, screen_.middleY + 160);
    auto& moving = aimGroup.add<engine::Group>();
    moving.y = -12;
    movingGroup_ = moving;
    arrowLaser_ = image(moving, "arrow_laser", 42, 33);
    arrowLaser_->isVisible = false;
    arrow_ = image(moving, "arrow", 28.5f, 17);
    auto& dots = moving.add<engine::Group>();
    // The dots stand 15 apart, at -15 to -60, which spreads them evenly over the 60 they travel.
    for (int i = 1; i <= 4; ++i)
        image(dots, "dot", 6, 5.5f).y = float(-15 * i);
    dotsGroup_ = dots;
    auto& laserDots = moving.add<engine::Group>();
    laserDots.isVisible = false;
    for (int i = 1; i <= 12; ++i)
        image(laserDots, "particle", 16, 16).setPosition(float(runtime_.randomInt(-12, 12)), float(-5 * i));
    laserDotsGroup_ = laserDots;
}

// Needs buildBackdrop first. Drifting clouds get 0.02 to 0.06 a frame and 0.8 to 1.2 of their
// size.
void Game4Decor::shuffleClouds() {
    auto scaled = [this](engine::Image& cloud) { cloud.setScale(float(runtime_.randomInt(80, 120)) / 100); };
    for (auto& cloud : clouds_) {
        cloud.vel = float(runtime_.randomInt(2, 6)) / 100;
        scaled(*cloud.image);
        cloud.image->setPosition(float(runtime_.randomInt(-192, 192)), float(runtime_.randomInt(-20, 140)));
    }
    leftCloud_->setPosition(-float(220 + runtime_.randomInt(-20, 20)),
                            float(90 + runtime_.randomInt(-10, 30)));
    leftCloud_->rotation = float(runtime_.randomInt(-5, 5));
    rightCloud_->setPosition(float(220 + runtime_.randomInt(-20, 20)),
                             float(90 + runtime_.randomInt(-10, 30)));
    rightCloud_->rotation = float(runtime_.randomInt(-5, 5));
    for (auto& cloud : frontClouds_)
        cloud->rotation = float(runtime_.randomInt(0, 180));
}

void Game4Decor::stepSky() {
    const float phase = sunRadiusVel_ * std::numbers::pi_v<float> / 2;
    sunRadiusVel_ += kSunVel;
    if (sunRadiusVel_ > kWrap)
        sunRadiusVel_ = 0;
    moonGroup_->xScale = 1 + 0.03f * std::cos(phase);
    moonGroup_->yScale = 2 - moonGroup_->xScale;

    for (auto& cloud : clouds_) {
        auto& picture = *cloud.image;
        picture.x -= cloud.vel;
        // 240 is 48 beyond the sky's half width of 192, and the widest cloud reaches 43.5 from its
        // middle at plain size. A cloud that comes back on the right has a new size and height but
        // keeps its speed.
        if (picture.x < -240) {
            picture.setScale(float(runtime_.randomInt(80, 120)) / 100);
            picture.setPosition(240, float(runtime_.randomInt(-80, 80)));
        }
    }
}

void Game4Decor::stepAim() {
    const bool laser = arrowLaser_->isVisible;
    // Only the set on show moves; the other waits where it was.
    auto& dots = laser ? *laserDotsGroup_ : *dotsGroup_;
    for (int i = 0; i < dots.numChildren(); ++i) {
        auto& dot = dots.child(i);
        if (laser) {
            // Laser dots close in on the middle by a hundredth of their distance each frame, so
            // they need a new random x when they start over.
            dot.x -= dot.x * 0.01f;
            dot.y -= 0.5f;
        } else {
            dot.y -= 0.5f;
        }
        if (dot.y < kDotTop) {
            dot.y = kDotStart;
            if (laser)
                dot.x = float(runtime_.randomInt(-12, 12));
        }
        // Dots shrink and fade as they rise.
        dot.setScale((150 + dot.y) / 100);
        // At -15 a dot has scale 1.35 and alpha 0.85, at -75 scale 0.75 and alpha 0.25. The return
        // at kDotTop keeps both above zero.
        dot.alpha = (100 + dot.y) / 100;
    }
}

void Game4Decor::tintAim(std::string_view color) {
    // A colour not in kAimColors, the empty one included, keeps these defaults, which also wipe
    // the tint of the piece before.
    engine::Color fill = engine::Color::white();
    engine::ColorMatrix matrix = engine::ColorMatrix::identity();
    if (const auto* named = std::ranges::find_if(kAimColors, [&](const auto& c) { return c.first == color; });
        named != kAimColors.end()) {
        // The result is used without a check, so each second name in kAimColors has to exist in
        // ColorList::itemColors.
        const auto& look = *std::ranges::find_if(ColorList::itemColors,
                                                 [&](const ItemColor& c) { return c.name == named->second; });
        fill = look.tint;
        matrix = engine::ColorMatrix::weights(look.matrix);
    }
    // The cast relies on buildAim putting nothing but images in this group.
    for (int i = 0; i < dotsGroup_->numChildren(); ++i)
        static_cast<engine::Image&>(dotsGroup_->child(i)).setFillColor(fill.r, fill.g, fill.b);
    arrow_->setFillColor(fill.r, fill.g, fill.b);
    arrow_->filter = matrix;
}

void Game4Decor::showLaserAim(bool laser) {
    arrow_->isVisible = !laser;
    dotsGroup_->isVisible = !laser;
    arrowLaser_->isVisible = laser;
    laserDotsGroup_->isVisible = laser;
}

void Game4Decor::aimAt(float boardX) {
    movingGroup_->x = boardX;
}

void Game4Decor::fireBeam(float boardX) {
    auto& beam = *beam_;
    // A shot fired during the last one starts afresh instead of sharing the beam with its tweens.
    beam.cancelTweens();
    beam.setPosition(screenX(boardX), screenY(357));
    beam.yScale = 0.2f;
    beam.alpha = 1;
    beam.tween({.y = screenY(231), .yScale = 1}, 150ms);
    // The first tween stretches the beam to full height at 231 and this one squeezes it towards
    // the top from 150 ms on. The fade covers 200 to 300 ms, so the beam is gone just as the
    // squeeze ends.
    beam.tween({.y = screenY(0), .yScale = 0.3f}, 150ms, {.delay = 150ms});
    beam.tween({.alpha = 0}, 100ms, {.delay = 200ms});

    auto& stars = *stars_;
    stars.x = screenX(boardX);
    stars.alpha = 1;
    for (int i = 0; i < stars.numChildren(); ++i) {
        auto& star = stars.child(i);
        star.cancelTweens();
        // The stars follow one another by 50 ms. The fifth starts at 250 ms, is lit at 300 and has
        // faded by 800.
        const auto step = engine::Duration(50ms * (i + 1));
        star.tween({.alpha = 1}, 50ms, {.delay = step});
        star.tween({.rotation = star.rotation + float(runtime_.randomInt(5, 25)), .alpha = 0}, 500ms,
                   {.delay = step + 50ms});
    }
}

// Stars still waiting for their delay are cancelled too, or they would light up later. Combo
// badges are not touched.
void Game4Decor::hideBeam() {
    beam_->cancelTweens();
    beam_->alpha = 0;
    stars_->alpha = 0;
    for (int i = 0; i < stars_->numChildren(); ++i) {
        stars_->child(i).cancelTweens();
        stars_->child(i).alpha = 0;
    }
}

void Game4Decor::showCombo(float boardX, float boardY) {
    // Each call makes its own badge, so several can be on show at once.
    auto& badge = image(*effects_, "combo", 75, 75);
    badge.setPosition(screenX(boardX), screenY(boardY));
    badge.setScale(0.01f);
    badge.rotation = -90;
    badge.tween({.rotation = 0, .scale = 1}, 250ms, Ease::OutBack);
    // The badge turns in over 250 ms, holds until 800 and is gone at 1050. It then removes itself,
    // and until that moment the captured reference needs it alive.
    badge.tween({.rotation = 90, .scale = 0.1f, .alpha = 0}, 250ms, {.ease = Ease::InBack, .delay = 800ms})
        .then([&badge] { badge.removeSelf(); });
}

} // namespace game::game4

// The place around the column puzzle's board: a night sky with a breathing moon and drifting clouds, the
// stripes that mark every other column, the aim that rises from the pet towards its column, and the layer
// of the laser beam and the combo badges. It only moves while a run is going.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

#include <array>
#include <string_view>
#include <vector>

namespace game {
class GUIKit;
struct CustomFramework;
} // namespace game

namespace game::game4 {

class Game4Decor {
public:
    Game4Decor(engine::Runtime& runtime, GUIKit& kit, const CustomFramework& screen);

    /// The sky, moon and clouds, centred on the screen.
    void buildBackdrop(engine::Group& view);
    /// Four stripes behind columns 1, 3, 5 and 7.
    void buildStripes(engine::Group& view);
    /// The beam, its stars and, later, the combo badges, in screen coordinates.
    void buildEffects(engine::Group& view);
    /// The arrow and dots under the board, following the pet.
    void buildAim(engine::Group& view);

    /// New places, sizes and speeds for the clouds.
    void shuffleClouds();
    /// The moon and the drifting clouds, one frame.
    void stepSky();
    /// The aim's dots rise and fade, one frame.
    void stepAim();

    /// The aim in the colour of the held piece ("blue", "keychest" ...); empty for plain white.
    void tintAim(std::string_view color);
    /// The aim of a held power-up, or the plain one.
    void showLaserAim(bool laser);
    void aimAt(float boardX);
    /// The beam up the column at `boardX`, and its stars.
    void fireBeam(float boardX);
    void hideBeam();
    /// The badge of a match of four or more, at a place on the board.
    void showCombo(float boardX, float boardY);

    /// From the board's coordinates to the screen's.
    float screenX(float boardX) const;
    float screenY(float boardY) const;

    engine::Group& aim() const { return *movingGroup_; }
    engine::Image& arrow() const { return *arrow_; }
    engine::Image& arrowLaser() const { return *arrowLaser_; }
    engine::Image& beam() const { return *beam_; }

private:
    engine::Image& image(engine::Group& parent, const char* frame, float width, float height);
    struct Cloud {
        engine::Handle<engine::Image> image;
        float vel = 0;
    };

    engine::Runtime& runtime_;
    GUIKit& kit_;
    const CustomFramework& screen_;
    engine::Handle<engine::Group> moonGroup_;
    std::vector<Cloud> clouds_;
    engine::Handle<engine::Image> leftCloud_, rightCloud_;
    std::vector<engine::Handle<engine::Image>> frontClouds_;
    float sunRadiusVel_ = 1;
    engine::Handle<engine::Group> effects_;
    engine::Handle<engine::Image> beam_;
    engine::Handle<engine::Group> stars_;
    engine::Handle<engine::Group> movingGroup_;
    engine::Handle<engine::Image> arrow_, arrowLaser_;
    engine::Handle<engine::Group> dotsGroup_, laserDotsGroup_;
};

} // namespace game::game4

// The baby's sad and lonely face: drooping lids with a tear over the big wet pupils, and a frown over the
// smile painted on its body. The other faces show none of it, and the frown outlasts the mouth opening.
#include "StageViewFixture.h"

#include <functional>

namespace game::testing {
namespace {

using namespace std::chrono_literals;

// The view comes from home(), so it is awake and started. The high action counter holds off the
// pet's idle moves, which could otherwise change the face during a wait.
struct BabySadFace : StageViewTest {
    PlayerBabyView& baby() {
        auto& view = dynamic_cast<PlayerBabyView&>(home(Stage::Baby));
        pet.actionCounter = 1'000'000;
        return view;
    }
};

// One row of the table: how to bring the mood about, and which of the three sad parts must then
// show.
struct Face {
    const char* mood;
    std::function<void(StageViewTest&)> set;
    bool sadLids;
    bool frown;
    bool flatMouth;
};

// Low happiness or low social need gives lids and frown, and low energy on top takes neither away.
// With all needs at 10 the lids stay but the flat mouth replaces the frown.
TEST_F(BabySadFace, SadAndLonelyLidsDroopAndTheMouthFrowns) {
    const std::vector<Face> faces = {
        {"plain", [](StageViewTest&) {}, false, false, false},
        {"sad", [](StageViewTest& t) { t.data.userStats[Need::Happiness] = 10; }, true, true, false},
        {"lonely", [](StageViewTest& t) { t.data.userStats[Need::Social] = 10; }, true, true, false},
        {"sad and tired",
         [](StageViewTest& t) {
             t.data.userStats[Need::Happiness] = 10;
             t.data.userStats[Need::Energy] = 10;
         },
         true, true, false},
        {"disregarded", [](StageViewTest& t) { t.setNeeds(10); }, true, false, true},
        {"super happy", [](StageViewTest& t) { t.setNeeds(95); }, false, false, false},
    };
    for (const Face& face : faces) {
        // Needs go back to 60 before the view is built, so that nothing of the previous row
        // reaches the new face.
        setNeeds(60);
        PlayerBabyView& view = baby();
        face.set(*this);
        view.updateFace();
        // The alphas are compared exactly, so the wait has to outlast the fades.
        wait(300ms);
        for (const auto* eye : {&view.leftEye, &view.rightEye})
            EXPECT_EQ(eye->sadLid.alpha, face.sadLids ? 1 : 0) << face.mood;
        EXPECT_EQ(view.sadMouthGroup.alpha, face.frown ? 1 : 0) << face.mood;
        EXPECT_EQ(view.disregardedMouthGroup.alpha, face.flatMouth ? 1 : 0) << face.mood;
        pet.cleanView();
    }
}

TEST_F(BabySadFace, TheFrownGivesWayToTheOpenMouthAndComesBackWhenTheFoodIsTakenAway) {
    PlayerBabyView& view = baby();
    data.userStats[Need::Happiness] = 10;
    view.updateFace();
    // Opens the mouth as approaching food does; no food is eaten, so closeMouth has to bring the
    // frown back from the needs alone.
    pet.isAboutToEat();
    wait(400ms);
    EXPECT_EQ(view.mouthGroup.alpha, 1);
    EXPECT_EQ(view.sadMouthGroup.alpha, 0) << "no frown under the open mouth";
    view.closeMouth(true);
    wait(400ms);
    EXPECT_EQ(view.mouthGroup.alpha, 0);
    EXPECT_EQ(view.sadMouthGroup.alpha, 1) << "the sad pet frowns again";
}

} // namespace
} // namespace game::testing

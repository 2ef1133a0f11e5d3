/*
 * Follows scenes and overlays through their life by having each scene write its phases into one
 * shared diary string. The fixture registers three factories that build the same kind of scene
 * under different names, and the tests compare the diary with the expected order after each
 * change. Visit and tick counters in the scene object tell a scene that persisted from one that
 * was built anew, while node and timer counts show what its view left behind.
 */
#include "EngineTest.h"
#include "engine/display/Shapes.h"

namespace engine::testing {
namespace {

/// A scene that writes down each phase, with what is current when it happens.
class DiaryScene : public Scene {
public:
    DiaryScene(Runtime& runtime, std::string name, std::string& diary)
        : Scene(runtime), name_(std::move(name)), diary_(diary) {}

    void create(Group& view, const std::any& params) override {
        ++visits;
        note("create(" + runtime().scenes().currentName() + ")");
        // Covers the area from the origin to (320, 480), so a tap at (10, 10) reaches it unless
        // something lies in front.
        auto& button = view.add<Rectangle>(320, 480);
        button.setAnchor(0, 0);
        button.onTap([this](const Tap&) {
            note("tap");
            return true;
        });
        // Tied to the time the scene is shown, so the timer goes when the scene is left.
        whileShown().every(10ms, [this] { ++ticks; });
        // The pointer form of any_cast gives null for empty or differently typed params, so a
        // visit without a string leaves onShow alone.
        if (const auto* next = std::any_cast<std::string>(&params))
            onShow = *next;
    }
    void willShow() override { note("willShow"); }
    void didShow() override {
        note("didShow");
        // onShow is emptied before the change starts, so a later visit does not repeat the jump.
        if (!onShow.empty())
            runtime().scenes().gotoScene(std::exchange(onShow, ""));
    }
    void willHide() override { note("willHide"); }
    void didHide() override { note("didHide"); }
    // The child count proves that the view is still intact when destroy runs.
    void destroy() override { note("destroy(" + std::to_string(view().numChildren()) + ")"); }

    int visits = 0;
    int ticks = 0;
    std::string onShow;

private:
    void note(const std::string& what) { diary_ += name_ + "." + what + " "; }
    std::string name_;
    std::string& diary_;
};

struct ScenesTest : EngineTest {
    ScenesTest() {
        for (const char* name : {"home", "market", "pause"})
            scenes.add(name, [this, name](Runtime& runtime) {
                return std::make_unique<DiaryScene>(runtime, name, diary);
            });
    }
    // The cast holds because the fixture registers nothing but DiaryScene. The name must belong to
    // a scene that find() can return, since the result is dereferenced unchecked.
    DiaryScene& scene(const char* name) { return *static_cast<DiaryScene*>(scenes.find(name)); }

    SceneManager& scenes = run.scenes();
    std::string diary;
};

TEST_F(ScenesTest, TheOldSceneHidesAndGoesBeforeTheNewOneIsCreated) {
    scenes.gotoScene("home");
    const int homeNodes = run.counts().nodes;
    diary.clear();
    scenes.gotoScene("market");
    EXPECT_EQ(diary, "home.willHide home.didHide home.destroy(1) market.create(market) market.willShow "
                     "market.didShow ");
    EXPECT_EQ(scenes.currentName(), "market");
    EXPECT_FALSE(scene("home").hasView());
    // The old tree is freed by a step, not by the scene change itself.
    steps(1);
    EXPECT_EQ(run.counts().nodes, homeNodes); // the home's tree is gone, the market's has come
    EXPECT_EQ(run.counts().timers, 1);        // only the market's own
    EXPECT_THROW(scenes.gotoScene("nowhere"), std::invalid_argument);
}

TEST_F(ScenesTest, AScenePersistsButItsTreeIsBuiltAtEachVisit) {
    scenes.gotoScene("home");
    wait(50ms);
    scenes.gotoScene("market");
    wait(50ms);
    const int ticks = scene("home").ticks;
    scenes.gotoScene("home");
    // Both counters live in the scene object: create() ran a second time, yet ticks was not reset.
    EXPECT_EQ(scene("home").visits, 2);
    EXPECT_EQ(scene("home").ticks, ticks);
    EXPECT_EQ(scenes.stage().numChildren(), 1);

    scenes.removeScene("home"); // the current one stays
    scenes.removeScene("market");
    EXPECT_NE(scenes.find("home"), nullptr);
    EXPECT_EQ(scenes.find("market"), nullptr);
    scenes.gotoScene("market");
    // Removal discarded the object with its earlier visit, so a fresh one starts counting from
    // zero.
    EXPECT_EQ(scene("market").visits, 1);
}

TEST_F(ScenesTest, ASceneChangedFromInsideShowFollowsThatShow) {
    // The string reaches create() as params and makes didShow() ask for the market. The home still
    // goes through its full hide and destroy before the market is created.
    scenes.gotoScene("home", std::string("market"));
    EXPECT_EQ(diary,
              "home.create(home) home.willShow home.didShow home.willHide home.didHide home.destroy(1) "
              "market.create(market) market.willShow market.didShow ");
    EXPECT_EQ(scenes.currentName(), "market");
}

TEST_F(ScenesTest, AnOverlayIsModalRebuiltNeverCurrentAndEndedByASceneChange) {
    scenes.gotoScene("home");
    scenes.showOverlay("pause");
    EXPECT_EQ(scenes.currentName(), "home");
    EXPECT_EQ(scenes.overlayName(), "pause");
    scene("pause").view().child(0).isVisible = false; // nothing of the overlay's own takes the tap
    diary.clear();
    tap({10, 10});
    EXPECT_EQ(diary, ""); // the blocker keeps it from the home

    scenes.hideOverlay();
    EXPECT_EQ(scenes.overlay(), nullptr);
    tap({10, 10});
    // The home answers without a new create, so it stayed alive under the overlay.
    EXPECT_EQ(diary, "pause.willHide pause.didHide pause.destroy(1) home.tap ");

    scenes.showOverlay("pause");
    EXPECT_EQ(scene("pause").visits, 2);
    diary.clear();
    scenes.gotoScene("market");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // overlay hides before anything else happens.
    EXPECT_EQ(diary.rfind("pause.willHide", 0), 0u);
    EXPECT_EQ(scenes.overlay(), nullptr);
    EXPECT_EQ(scenes.stage().numChildren(), 1);
}

} // namespace
} // namespace engine::testing

// The home, where the pet lives: the four rooms behind it, its poo on the floor, the action bar below, the
// money and needs above and a dimming cover over everything while the light is off. While it is shown the
// needs tick every five seconds and the mail badge and the connection every second; the first time the
// home sees the pet at a new life stage it stages the change with a puff of smoke. It answers the calls
// that services, windows and widgets make on the current scene.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"
#include "game/home/rooms/RoomsController.h"
#include "game/pet/Stage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class ClosetController;
class HomeMissions;
class LowerBarController;
class TopBarView;

/// The bucket of time played that the growth events report, from seconds since the pet was created.
std::string ageBucket(std::int64_t seconds);

class PlayScene : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.PlayScene";
    static constexpr engine::Duration kNeedsTick = std::chrono::milliseconds(5000);
    static constexpr engine::Duration kBadgePoll = std::chrono::milliseconds(1000);
    /// The pet stands this far below the middle of the screen, and a little lower in the closet.
    static constexpr float kPetBelowMiddle = 82;
    static constexpr float kPetBelowMiddleInCloset = 92;

    PlayScene(engine::Runtime& runtime, ClassManager& classes);
    ~PlayScene() override;

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void willHide() override;
    void destroy() override;

    // What the services, windows and widgets call on the current scene.
    void refreshStats() override;
    void updateMoney(bool gained) override;
    void changedLightPos(int pos, bool instant) override;
    void spawnPoo() override;
    void updateEquip(EquipSlot slot) override;
    void addMoneyWithFloatingCoinsFromPosition(int amount, float x, float y) override;
    void takePhoto() override;
    void hideCamera() override;
    void showCamera() override;
    void updateLowerBar(std::optional<ProductId> product = std::nullopt) override;
    void updateRoom() override;
    void startUsingSponge(float x, float y, int moveCount) override;
    void endUsingSponge() override;
    void showCloset(ProductId product) override;
    void hideCloset() override;
    void buySomethingInCloset() override;
    void endBuySomethingInCloset() override;
    void applyZibuPersonalization(std::optional<ProductId> product = std::nullopt,
                                  bool isDesired = false) override;
    void checkInitEvents(bool fromLevelPopup = false) override;

    // The scene's own loops and cover.
    void updateStatsLoop();
    void showBlackScreen();
    void fadeOutBlackScreen();

    RoomsController& rooms() { return rooms_; }
    LowerBarController* lowerBar() const { return lowerBar_.get(); }
    engine::Rectangle* darkOverlay() const { return darkOverlay_.get(); }
    /// A growth staging is on screen.
    bool isStaging() const { return !stagingSteps_.empty(); }

private:
    /// The stage the pet has reached and the home has not yet shown, if any.
    std::optional<Stage> stageToShow() const;
    void growthTransformation(Stage stage);
    void stagingStep(engine::Duration at, std::function<void()> step);
    void stagingFade(float alpha);
    void placePetAtHome(float below = kPetBelowMiddle);
    void pollBadge();
    void onResume();
    bool onDarkOverlayTap();
    /// Runs a growth that waited, once no overlay lies over the home and no staging runs.
    void stageWhenFree();
    engine::Group* lowerBarView() const;
    void setCameraShown(bool shown);
    /// What fades while the pet grows: the poo, the camera, the sponge, the room dots and the missions icon.
    std::vector<engine::Node*> growthFaders() const;

    ClassManager& classes_;
    RoomsController rooms_;
    std::unique_ptr<LowerBarController> lowerBar_;
    engine::Handle<TopBarView> topBar_;
    // Plugged into the run or not; the home goes without what is missing.
    HomeMissions* missions_ = nullptr;
    ClosetController* closet_ = nullptr;

    engine::Handle<engine::Rectangle> darkOverlay_;
    engine::Handle<engine::Group> closetStage_;
    engine::TweenHandle overlayFade_;
    engine::TimerHandle needsTimer_;
    engine::TimerHandle badgeTimer_;
    engine::ListenerHandle systemListener_;
    std::vector<engine::TimerHandle> stagingSteps_;
    /// Where the bars stood when the staging sent them away.
    float topBarY_ = 0;
    float lowerBarY_ = 0;
    /// A growth was due while another screen lay over the home; it is staged once that screen goes.
    bool stagingWaits_ = false;
    engine::FrameListener overlayWatch_;
};

} // namespace game

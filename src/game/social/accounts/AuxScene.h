// The scene between two games on this device. After a restore or a new account link it passes straight
// through: the services start again and a fresh home is entered. After a logout or when another device
// took the pet it stops the services, wipes the local progress and stays on a farewell window for good;
// that window shows only once the progress is really gone.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "game/core/ClassManager.h"
#include "game/core/GameScene.h"
#include "game/social/accounts/AccountRecords.h"

namespace game {

class GenericWindow;

class AuxScene : public GameScene {
public:
    static constexpr const char* kName = "scripts.scenes.AuxScene";
    static constexpr const char* kPlayScene = "scripts.scenes.PlayScene";

    AuxScene(engine::Runtime& runtime, ClassManager& classes);

    void create(engine::Group& view, const std::any& params) override;
    void willShow() override;
    void didShow() override;
    void destroy() override;

    /// Shown once the progress was wiped; the other one when the wipe failed.
    GenericWindow* farewell() const;
    GenericWindow* wipeFailed() const;

private:
    GenericWindow& newNoticeWindow(const char* title, const char* first, const char* second);
    void wipe();
    void reload();

    ClassManager& classes_;
    AuxSceneParams params_;
    engine::Handle<GenericWindow> farewell_;
    engine::Handle<GenericWindow> wipeFailed_;
    engine::Handle<engine::Image> farewellPet_;
};

} // namespace game

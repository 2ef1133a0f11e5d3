#include "game/social/accounts/AuxScene.h"

#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/data/DatabaseManager.h"
#include "game/data/UserText.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/services/AdsManager.h"
#include "game/social/mailbox/SocialPieces.h"

namespace game {
namespace {

constexpr float kNoticeSize = 100;
constexpr float kPanelHeight = 90;
/// The waving pet stands this far above the screen's middle, over the window's top.
constexpr float kPetAbove = 190;

} // namespace

AuxScene::AuxScene(engine::Runtime& runtime, ClassManager& classes) : GameScene(runtime), classes_(classes) {}

void AuxScene::create(engine::Group& /*view*/, const std::any& params) {
    const auto* given = std::any_cast<AuxSceneParams>(&params);
    params_ = given ? *given : AuxSceneParams{};
}

GenericWindow& AuxScene::newNoticeWindow(const char* title, const char* first, const char* second) {
    const auto& texts = classes_.get<UserText>();
    const auto& screen = classes_.get<CustomFramework>();
    auto made = classes_.get<GUIBuilder>().newGenericWindowWithSizeAndColor(kNoticeSize, WindowColor::Blue);
    GenericWindow& window = *made;
    view().adopt(std::move(made), std::nullopt);
    window.setPosition(screen.middleX, screen.middleY);
    social::addTitle(classes_, window, title);
    social::addPanel(classes_, window, kPanelHeight, 6);
    auto& upper = social::addText(
        classes_, window, {.fontSize = 16, .width = 220, .lineHeight = 18, .text = texts.translate(first)},
        ColorList::normalBlueText);
    auto& lower = social::addText(
        classes_, window, {.fontSize = 16, .width = 220, .lineHeight = 18, .text = texts.translate(second)},
        ColorList::boldBlueText);
    // The two texts share the panel, one above the other.
    const engine::Box top = upper.bounds();
    const engine::Box bottom = lower.bounds();
    const float gap = 8;
    const float whole = top.height + gap + bottom.height;
    upper.y = 6 - whole / 2 - top.y;
    lower.y = upper.y + top.y + top.height + gap - bottom.y;
    return window;
}

void AuxScene::willShow() {
    if (params_.deleteDatabase)
        wipe();
    else if (params_.reloadGame) {
        classes_.get<ServerManager>().stop();
        // The next entry builds the home afresh, over the restored or newly linked game.
        runtime().scenes().removeScene(kPlayScene);
    }
}

void AuxScene::wipe() {
    const auto& screen = classes_.get<CustomFramework>();
    // A soft sky behind the farewell, with the pet waving goodbye above the window.
    // Oversized, so that it also fills the sides a tablet's wider screen shows.
    auto& sky = view().add<engine::Rectangle>(screen.left * 2, screen.top * 2);
    sky.setPosition(screen.middleX, screen.middleY);
    sky.setFillColor(0.62f, 0.86f, 0.98f);
    auto& waving = social::addPicture(classes_, view(), "assets/graphics/social/farewell.png", 200, 140,
                                      screen.middleX, screen.middleY - kPetAbove);
    waving.isVisible = false;
    farewellPet_ = waving;
    // Both windows are built while the texts can still be read: the wipe closes the databases.
    auto& farewell =
        params_.isForced
            ? newNoticeWindow("afterLogoutTitle", "afterForcedLogoutText1", "afterForcedLogoutText2")
            : newNoticeWindow("afterLogoutTitle", "afterLogoutText1", "afterLogoutText2");
    auto& failed = newNoticeWindow("wipeFailedTitle", "wipeFailedText1", "wipeFailedText2");
    farewell.isVisible = false;
    failed.isVisible = false;
    farewell_ = farewell;
    wipeFailed_ = failed;

    classes_.get<ServerManager>().stop();
    auto& database = classes_.get<DatabaseManager>();
    database.closeDatabases();
    const bool gone = database.deleteDatabase();
    (gone ? farewell : failed).isVisible = true;
    waving.isVisible = gone;
}

void AuxScene::didShow() {
    if (params_.reloadGame && !params_.deleteDatabase) {
        reload();
        return;
    }
    classes_.get<SceneCurtain>().hideCurtain();
}

void AuxScene::reload() {
    classes_.get<ServerManager>().startCheck();
    classes_.get<FacebookDelegate>().init();
    classes_.get<AdsManager>().resetCounter();
    runtime().scenes().gotoScene(kPlayScene);
}

void AuxScene::destroy() {
    farewell_ = {};
    wipeFailed_ = {};
    farewellPet_ = {};
}

GenericWindow* AuxScene::farewell() const {
    return farewell_.get();
}

GenericWindow* AuxScene::wipeFailed() const {
    return wipeFailed_.get();
}

} // namespace game

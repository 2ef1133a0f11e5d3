/*
 * Runs the home scene from building its layers to letting them go, and passes the calls of
 * services and widgets on to the pet, the bars, the rooms, the poo and the closet. create() builds
 * the layers, willShow() sets them up for the room in view, and didShow() starts the timers and
 * listeners, lifts the curtain and asks checkInitEvents() whether a growth is due. A growth is a
 * list of timed steps in stagingSteps_, and a staging counts as running while that list holds
 * anything. willHide() cancels timers and steps before destroy() drops the views.
 */
#include "game/home/PlayScene.h"

#include "engine/Runtime.h"
#include "engine/events/EventBus.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/GlobalData.h"
#include "game/core/SystemEvent.h"
#include "game/data/DatabaseManager.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/popups/PopupTable.h"
#include "game/home/HomeWidgets.h"
#include "game/home/lowerbar/LowerBarController.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/home/topbar/TopBarView.h"
#include "game/market/MarketPopup.h"
#include "game/market/closet/ClosetController.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/services/AdsManager.h"
#include "game/services/GameHooks.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <array>
#include <utility>

namespace game {
namespace {

using namespace std::chrono_literals;

// The pet's sounds are prepared in create(), stopped in willHide() and disposed of in destroy()
// under this one name. CameraOverlay.cpp plays a sound from the same group by its literal name, so
// the two must stay equal.
constexpr const char* kPetSounds = "zibu";
constexpr const char* kCameraOverlay = "scripts.scenes.CameraOverlay";

constexpr engine::Size kCover{384, 568};
/// The cover dims the home to this much black.
constexpr float kCoverOpacity = 0.3f;
constexpr auto kCoverFade = 200ms;

// The growth staging, from its start.
constexpr auto kHideTools = 300ms;
constexpr auto kBarsLeave = 500ms;
constexpr auto kNewPet = 2000ms;
constexpr auto kBarsReturn = 4000ms;
constexpr auto kLayersBack = 4200ms;
/// Once the home has settled, the market's icons are read beside the run.
constexpr auto kMarketIconsRead = 2000ms;
// From here on these are lengths of tweens, not moments of the staging. The tools start to fade at
// 300 ms and take 200, so they are gone at 500 ms, just as the bars leave.
constexpr auto kToolsFade = 200ms;
constexpr auto kBarsOut = 500ms;
// The bars start back at 4000 ms and take 200, so they stand in place at 4200 ms, when kLayersBack
// restores the layers. Lengthening this means moving that step too.
constexpr auto kBarsIn = 200ms;
/// Where the bars wait while the pet grows: above the top, and below the bottom of the screen.
constexpr float kTopBarAway = -40;
// Added to screen.top, which is the lower edge here because y grows downwards; kTopBarAway is a
// position by itself.
constexpr float kLowerBarAway = 40;

// One row of the table of ages: the bucket holds for an age strictly below the limit, in seconds,
// that no earlier row has caught.
struct AgeStep {
    std::int64_t below;
    const char* bucket;
};
// The limits must rise, because ageBucket() takes the first row that fits. If 86400 came first, an
// age of 5000 would be reported as 8-24h instead of 1-2h.
constexpr std::array<AgeStep, 6> kAgeSteps{
    {{3600, "<1h"}, {7200, "1-2h"}, {14400, "2-4h"}, {28800, "4-8h"}, {86400, "8-24h"}, {172800, "24-48h"}}};

// For parts the home can do without: the result may be null and has to be checked at each use,
// unlike the services taken with get().
template <typename T>
T* plugged(ClassManager& classes) {
    return classes.find<T>();
}

} // namespace

// The limits are exclusive: 3599 gives <1h and 3600 gives 1-2h. From 172800 on no row fits and the
// loop falls through to the last bucket, while a negative age lands in the first.
std::string ageBucket(std::int64_t seconds) {
    for (const auto& step : kAgeSteps)
        if (seconds < step.below)
            return step.bucket;
    return ">48h";
}

// The watch on overlays is only given its callback here. It is started by checkInitEvents() when a
// growth has to wait, and stopped by stageWhenFree() or willHide().
PlayScene::PlayScene(engine::Runtime& runtime, ClassManager& classes)
    : GameScene(runtime), classes_(classes), rooms_(RoomsNeeds{.runtime = runtime,
                                                               .data = classes.get<GlobalData>(),
                                                               .database = classes.get<DatabaseManager>(),
                                                               .items = classes.get<ItemController>(),
                                                               .kit = classes.get<GUIKit>(),
                                                               .screen = classes.get<CustomFramework>(),
                                                               .sounds = classes.get<SoundManager>()}),
      overlayWatch_(*this, [this] { stageWhenFree(); }) {}

// Defined here, where LowerBarController is a complete type, because the header only declares it
// and the unique_ptr needs the full type to delete it.
PlayScene::~PlayScene() = default;

// Views are built in the order in which they depend on each other, and their depth is settled
// separately by the insert() calls at the end. A new layer therefore needs a place in both.
void PlayScene::create(engine::Group& view, const std::any& /*params*/) {
    classes_.get<GlobalData>().gameRotation = 0;
    // A minigame's sheets go before the rooms are read again.
    classes_.get<GUIKit>().sheets().keep(
        kName, {.sheets = {"roomsatlas", "homesocialcommonatlas"}, .pictures = rooms_.wallpaperFiles()});
    classes_.get<SoundManager>().prepareScene(kPetSounds);
    auto& stats = classes_.get<StatsController>();
    stats.init();
    auto& pet = classes_.get<PlayerController>();
    pet.setStatsController(stats);
    auto& petView = pet.createView();

    auto& cover = view.add<engine::Rectangle>(kCover.width, kCover.height);
    cover.setAnchor(0, 0);
    cover.setFillColor(0, 0, 0, kCoverOpacity);
    // The fill already carries the opacity of 0.3, so alpha only scales it: 0 leaves the home
    // bright, 1 dims it fully, and 0.5 halfway through a fade darkens it by 0.15.
    cover.alpha = 1;
    darkOverlay_ = cover;

    missions_ = plugged<HomeMissions>(classes_);
    closet_ = plugged<ClosetController>(classes_);

    auto& pooLayer = classes_.get<PooClass>().createView(view);
    auto& topBar = classes_.get<TopBarClass>().createView(view);
    topBar_ = topBar;
    auto& rooms = rooms_.createView(view);
    // The stage is added even when no closet is plugged in, so the order of the layers is the same
    // either way.
    auto& closetStage = view.add<engine::Group>();
    closetStage_ = closetStage;
    if (closet_)
        closet_->createView(closetStage);
    // The missions icon is built into the bar's missionsGroup, so the bar has to exist before
    // createIcon() is called.
    lowerBar_ = std::make_unique<LowerBarController>(classes_, view);
    if (missions_)
        missions_->createIcon(*lowerBar_->view->missionsGroup);

    // Bottom to top: rooms, closet, pet, poo, lower bar, top bar, the cover.
    view.insert(rooms);
    view.insert(closetStage);
    view.insert(petView);
    view.insert(pooLayer);
    if (auto* bar = lowerBarView())
        view.insert(*bar);
    view.insert(topBar);
    // The cover was the first thing added to the view and must be the last inserted, or the bars
    // would stay bright while the light is off.
    view.insert(cover);
}

// Brings the bar into line with the room that rooms_ is on before the home is seen, and puts the
// pet back at its usual height.
void PlayScene::willShow() {
    if (lowerBar_) {
        lowerBar_->updateDotsColor(rooms_.actualRoom);
        lowerBar_->updateRoom(rooms_.actualRoom);
    }
    placePetAtHome();
    classes_.get<PooClass>().loadPoos();
    classes_.get<StatsController>().startGame();
}

void PlayScene::didShow() {
    classes_.get<PlayerController>().gameStarted();
    // The first tick of the needs comes only after five seconds, so the top bar is filled by hand
    // here. The money is shown with gained false, as nothing has been earned.
    refreshStats();
    updateMoney(false);

    needsTimer_ = whileShown().every(kNeedsTick, [this] { updateStatsLoop(); });
    systemListener_ = whileShown().listen(kSystemEvent, [this](const engine::Event& event) {
        if (const auto* system = event.get<SystemEvent>();
            system && system->type == SystemEventType::ApplicationResume)
            onResume();
    });
    // Asked once right away, or the badge and the connection would stay stale for the first
    // second.
    pollBadge();
    badgeTimer_ = whileShown().every(kBadgePoll, [this] { pollBadge(); });
    whileShown().after(kMarketIconsRead, [this] { MarketPopup::prefetchIcons(classes_); });

    if (auto* cover = darkOverlay_.get()) {
        cover->onTap([this](const engine::Tap&) { return onDarkOverlayTap(); });
        cover->onTouch([](const engine::Touch&) { return true; });
    }
    classes_.get<SceneCurtain>().hideCurtain();
    // Comes after the curtain has been told to go, so that a growth that is due does not play out
    // behind it.
    checkInitEvents();

    if (missions_) {
        missions_->loadDatabaseData();
        missions_->getActiveMissions();
    }
    classes_.get<GameHooks>().sendEvent(events::MissionEvent);
}

// Undoes what didShow() started. Emptying stagingSteps_ matters as much as cancelling the steps:
// left filled, it would keep isStaging() true on the next visit and hold back any growth. A growth
// cut short here is not staged again, because its flag was set before it began.
void PlayScene::willHide() {
    badgeTimer_.cancel();
    overlayFade_.cancel();
    for (auto& step : stagingSteps_)
        step.cancel();
    stagingSteps_.clear();
    stagingWaits_ = false;
    overlayWatch_.stop();

    classes_.get<PooClass>().cleanView();
    classes_.get<PlayerController>().cleanView();
    if (closet_)
        closet_->removeCloset();
    systemListener_.cancel();
    classes_.get<SoundManager>().stopScene(kPetSounds);
    needsTimer_.cancel();
    if (missions_)
        missions_->cleanIcon();
}

// The missions and the closet are not owned by the scene, so their pointers are just forgotten,
// and create() looks them up again. The views held by handle are let go in the same way.
void PlayScene::destroy() {
    classes_.get<SoundManager>().disposeScene(kPetSounds);
    classes_.get<GUIKit>().sheets().drop(kName);
    rooms_.cleanView();
    darkOverlay_.reset();
    closetStage_.reset();
    lowerBar_.reset();
    topBar_.reset();
    missions_ = nullptr;
    closet_ = nullptr;
}

// Measured downwards from the middle of the screen: 82 at home and 92 in the closet, so the pet
// stands 10 lower there. Nothing happens while the pet has no view.
void PlayScene::placePetAtHome(float below) {
    const auto& screen = classes_.get<CustomFramework>();
    if (auto* pet = classes_.get<PlayerController>().view.get())
        pet->setPosition(screen.middleX, screen.middleY + below);
}

engine::Group* PlayScene::lowerBarView() const {
    return lowerBar_ ? lowerBar_->view.get() : nullptr;
}

// Collected afresh on each call, since the views can come and go between the fade out and the fade
// in. Parts that do not exist are left out, so the callers need no null checks.
std::vector<engine::Node*> PlayScene::growthFaders() const {
    std::vector<engine::Node*> faders;
    if (auto* poo = classes_.get<PooClass>().view())
        faders.push_back(poo);
    if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
        for (auto* part : {bar->cameraGroup.get(), bar->spongeGroup.get(), bar->navigatorGroup.get(),
                           bar->missionsGroup.get()})
            if (part)
                faders.push_back(part);
    return faders;
}

// Without a messages delegate the badge keeps its last number, but the connection is still
// checked.
void PlayScene::pollBadge() {
    if (!lowerBar_)
        return;
    if (const auto* messages = classes_.get<ServerManager>().MessagesDelegate)
        lowerBar_->updateViewWithMessagesNum(messages->getNumMessages());
    lowerBar_->checkConnection();
}

// Sets the stats up anew after the app was away, then lets the face and the badge follow. The
// stats come first so that the face is drawn from the new values.
void PlayScene::onResume() {
    classes_.get<StatsController>().setupStats();
    if (auto* stage = classes_.get<PlayerController>().stageView())
        stage->updateFace();
    if (lowerBar_)
        if (const auto* messages = classes_.get<ServerManager>().MessagesDelegate)
            lowerBar_->updateViewWithMessagesNum(messages->getNumMessages());
}

// The loops and the cover.

void PlayScene::updateStatsLoop() {
    classes_.get<StatsController>().updateLoop();
    refreshStats();
}

// A fade still running is cancelled first, so that two tweens never pull the cover's alpha in
// opposite directions. The new one goes on from wherever the old one stopped.
void PlayScene::showBlackScreen() {
    overlayFade_.cancel();
    if (auto* cover = darkOverlay_.get())
        overlayFade_ = cover->tween({.alpha = 1}, kCoverFade, engine::Ease::OutQuad);
}

void PlayScene::fadeOutBlackScreen() {
    overlayFade_.cancel();
    if (auto* cover = darkOverlay_.get())
        overlayFade_ = cover->tween({.alpha = 0}, kCoverFade, engine::Ease::OutQuad);
}

// With the light off, a tap anywhere on the cover acts as the light switch. It goes through the
// bar's own toggleLight(), so the bar stays in step. The tap counts as handled in either case.
bool PlayScene::onDarkOverlayTap() {
    if (classes_.get<GlobalData>().userStats.lightPos == 0)
        if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
            bar->toggleLight();
    return true;
}

// Calls from services and widgets.

void PlayScene::refreshStats() {
    if (auto* bar = topBar_.get())
        bar->updateView();
}

void PlayScene::updateMoney(bool gained) {
    if (auto* bar = topBar_.get())
        bar->updateMoney(gained);
}

// Position 1 is light on, and any other value is treated as dark. The cover jumps to its new alpha
// without a fade. The icon is told to stop in the dark, while in the light the missions event is
// sent instead.
void PlayScene::changedLightPos(int pos, bool instant) {
    classes_.get<PlayerController>().setSleeping(pos, instant);
    auto* cover = darkOverlay_.get();
    auto& poo = classes_.get<PooClass>();
    if (pos == 1) {
        if (cover)
            cover->alpha = 0;
        poo.awakeInstances();
        classes_.get<GameHooks>().sendEvent(events::MissionEvent);
    } else {
        if (cover)
            cover->alpha = 1;
        poo.sleepInstances();
        if (missions_)
            missions_->stopIconAnimation();
    }
}

void PlayScene::spawnPoo() {
    classes_.get<PooClass>().newPoo();
}

// Called after an item has been put on, to reload the one picture that shows it. Phone, sponge,
// camera and room colours also count towards missions, by one each; the plush does not.
void PlayScene::updateEquip(EquipSlot slot) {
    const auto& hooks = classes_.get<GameHooks>();
    const auto mission = [&hooks](const char* action) {
        hooks.sendEvent(events::MissionEvent, MissionEventParams{.action = action, .amount = 1});
    };
    switch (slot) {
    case EquipSlot::Phone:
        mission("changePhone");
        if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
            bar->loadPhoneImage();
        break;
    case EquipSlot::Sponge:
        mission("changeSponge");
        if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
            bar->loadSpongeImage();
        break;
    case EquipSlot::Camera:
        mission("changeCamera");
        if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
            bar->loadCamera();
        break;
    case EquipSlot::Plush: classes_.get<PlayerController>().loadPlushImage(); break;
    case EquipSlot::Hall:
    case EquipSlot::Kitchen:
    case EquipSlot::Bathroom:
    case EquipSlot::Bedroom:
        mission("changeRoomColor");
        rooms_.updateWallpapers(slot);
        // A new wallpaper can change the colours the dots and the pet's shadow are matched to, so
        // both are refreshed after the wallpapers.
        if (lowerBar_)
            lowerBar_->updateDotsColor(rooms_.actualRoom);
        classes_.get<PlayerController>().updateShadowColor();
        break;
    default: break; // clothes are dressed by the closet and the wardrobe
    }
}

// With a top bar the amount is handed to it together with the starting point of the coin. Without
// one it goes straight to the stats, so the money is still counted.
void PlayScene::addMoneyWithFloatingCoinsFromPosition(int amount, float x, float y) {
    if (auto* bar = topBar_.get())
        bar->newFloatingCoinFromPosXAndPosY(amount, x, y);
    else
        classes_.get<StatsController>().addDeltaToMoney(amount);
}

// The camera overlay need not be part of the run; without it the call does nothing.
void PlayScene::takePhoto() {
    auto& scenes = runtime().scenes();
    if (scenes.has(kCameraOverlay))
        scenes.showOverlay(kCameraOverlay);
}

void PlayScene::hideCamera() {
    setCameraShown(false);
}

void PlayScene::showCamera() {
    setCameraShown(true);
}

// Hides the missions icon along with the camera button, because CameraOverlay::takePicture() calls
// this around the shot and neither belongs in the picture.
void PlayScene::setCameraShown(bool shown) {
    if (auto* bar = lowerBar_ ? lowerBar_->view.get() : nullptr)
        for (auto* part : {bar->cameraGroup.get(), bar->missionsGroup.get()})
            if (part)
                part->isVisible = shown;
}

void PlayScene::updateLowerBar(std::optional<ProductId> product) {
    if (lowerBar_)
        lowerBar_->updateLowerBar(product);
}

// Called when the home moves to another room: the dots, the bar's tools and the pet's shadow all
// depend on which one is in view.
void PlayScene::updateRoom() {
    if (lowerBar_) {
        lowerBar_->updateDotsColor(rooms_.actualRoom);
        lowerBar_->updateRoom(rooms_.actualRoom);
    }
    classes_.get<PlayerController>().updateShadowColor();
}

void PlayScene::startUsingSponge(float x, float y, int moveCount) {
    classes_.get<PlayerController>().startUsingSponge(x, y, moveCount);
}

void PlayScene::endUsingSponge() {
    classes_.get<PlayerController>().endUsingSponge();
}

// Leaves before anything is changed when there is no closet or the product is unknown, so the home
// is never left half hidden. Whatever is hidden or moved from here on must be put back in
// hideCloset().
void PlayScene::showCloset(ProductId product) {
    const auto row = classes_.get<ItemController>().getProductPropertiesByID(product);
    if (!closet_ || !row)
        return;
    classes_.get<GameHooks>().sendEvent("suspendPopup");
    placePetAtHome(kPetBelowMiddleInCloset);
    if (auto* stage = classes_.get<PlayerController>().stageView())
        stage->startShopping();
    if (auto* poo = classes_.get<PooClass>().view())
        poo->isVisible = false;
    if (auto* bar = lowerBarView())
        bar->isVisible = false;
    closet_->loadContentInView(*row);
}

// The mirror of showCloset(): the clothes market comes back up, the pet returns from 92 to 82
// below the middle, and the poo and the lower bar are visible again.
void PlayScene::hideCloset() {
    openPopup(classes_.get<GameHooks>(), popups::showClothesMarket);
    placePetAtHome();
    if (auto* stage = classes_.get<PlayerController>().stageView())
        stage->endShopping();
    if (auto* poo = classes_.get<PooClass>().view())
        poo->isVisible = true;
    if (auto* bar = lowerBarView())
        bar->isVisible = true;
}

void PlayScene::buySomethingInCloset() {
    refreshStats();
    if (auto* stage = classes_.get<PlayerController>().stageView())
        stage->onBuySomething();
}

// Returns the pet to the shopping state of showCloset() once its reaction to a purchase, begun in
// buySomethingInCloset(), is over.
void PlayScene::endBuySomethingInCloset() {
    if (auto* stage = classes_.get<PlayerController>().stageView())
        stage->startShopping();
}

// Without a product the pet goes back to what applyPersonalization() gives by default. With one,
// the item is tried on, and isDesired decides between the delighted face with its sound and the
// plain shopping state.
void PlayScene::applyZibuPersonalization(std::optional<ProductId> product, bool isDesired) {
    auto& pet = classes_.get<PlayerController>();
    if (!product) {
        pet.applyPersonalization();
        return;
    }
    pet.applyPersonalization(classes_.get<ItemController>().getProductPropertiesByID(*product));
    auto* stage = pet.stageView();
    if (isDesired) {
        classes_.get<SoundManager>().playSound("zibu_ilikethis", kPetSounds);
        if (stage)
            stage->setIWantThisFace();
    } else if (stage) {
        stage->startShopping();
    }
}

// The start of a visit, and the pet growing up.

std::optional<Stage> PlayScene::stageToShow() const {
    const auto& data = classes_.get<GlobalData>();
    const int level = data.userData.expLevel;
    // The later stage is asked first. A pet that reaches the kid level without the toddler stage
    // ever having been shown goes straight to kid, and the toddler test below excludes that level.
    if (level >= GlobalData::maxExpLevelToddler && !data.tutorial.zibu_kid_saw)
        return Stage::Kid;
    if (level >= GlobalData::maxExpLevelBaby && level < GlobalData::maxExpLevelToddler &&
        !data.tutorial.zibu_toddler_saw)
        return Stage::Toddler;
    return std::nullopt;
}

// Decides what greets the player: a growth that is due, otherwise perhaps an offer. A growth
// always wins, and the two never come from the same call.
void PlayScene::checkInitEvents(bool fromLevelPopup) {
    if (runtime().scenes().overlay() || isStaging()) {
        // Another screen lies over the home, or the pet is growing already: a growth that is due waits.
        if (stageToShow()) {
            // Nothing is written yet, so the stage stays due. The watch then calls
            // stageWhenFree(), which comes back here when the way is clear.
            stagingWaits_ = true;
            overlayWatch_.start();
        }
        return;
    }
    if (const auto stage = stageToShow()) {
        auto& data = classes_.get<GlobalData>();
        const bool kid = *stage == Stage::Kid;
        const char* column = kid ? "zibu_kid_saw" : "zibu_toddler_saw";
        // The flag is set in the database and in memory before the first step runs. The copy in
        // memory is what stageToShow() reads, so a second call cannot start the same growth again.
        classes_.get<DatabaseManager>().updateValues(
            {.table = "tutorial", .columns = {column}, .values = {"1"}});
        (kid ? data.tutorial.zibu_kid_saw : data.tutorial.zibu_toddler_saw) = true;
        // The difference is in seconds, as ageBucket() expects: a pet created 10000 seconds ago is
        // logged as 2-4h.
        const auto played = classes_.get<ServerManager>().getActualTime() - data.userData.created;
        classes_.get<GameHooks>().logEvent(
            kid ? "ShowKid" : "ShowToddler",
            {{kid ? "TimePlayedToBeKid" : "TimePlayedToBeToddler", ageBucket(played)}});
        growthTransformation(*stage);
        return;
    }
    // From level 6 on, the rating letter or the VIP offer; not right after a level-up reward.
    if (!fromLevelPopup)
        classes_.get<AdsManager>().checkForAds();
}

// Does nothing until both the overlay and any running staging are gone, and then stops its own
// watch.
void PlayScene::stageWhenFree() {
    if (runtime().scenes().overlay() || isStaging())
        return;
    overlayWatch_.stop();
    // The flag is cleared as it is read, so one wait leads to one check. Passing true keeps an
    // offer from following the screen that has just closed.
    if (std::exchange(stagingWaits_, false))
        checkInitEvents(true);
}

// The handle is kept so that willHide() can cancel the step. Handles of steps already played stay
// in the list too, which keeps isStaging() true from the first step to the last.
void PlayScene::stagingStep(engine::Duration at, std::function<void()> step) {
    stagingSteps_.push_back(whileShown().after(at, std::move(step)));
}

void PlayScene::stagingFade(float alpha) {
    for (auto* node : growthFaders())
        node->tween({.alpha = alpha}, kToolsFade);
}

// Schedules all steps at once, so each time counts from this call and not from the step before.
// The cover is dark at 200 ms, the tools are gone at 500, the bars at 1000, the new pet arrives at
// 2000, the bars are back at 4200 and the layers are restored at that same moment.
void PlayScene::growthTransformation(Stage stage) {
    showBlackScreen();
    stagingStep(kHideTools, [this] { stagingFade(0); });
    stagingStep(kBarsLeave, [this] {
        const auto& screen = classes_.get<CustomFramework>();
        if (auto* bar = topBar_.get()) {
            // The bar's place is read just before it leaves, since the step at kBarsReturn sends
            // it back to exactly this y.
            topBarY_ = bar->y;
            bar->tween({.y = kTopBarAway}, kBarsOut);
        }
        if (auto* bar = lowerBarView()) {
            lowerBarY_ = bar->y;
            bar->tween({.y = screen.top + kLowerBarAway}, kBarsOut);
        }
    });
    stagingStep(kNewPet, [this, stage] {
        // The new pet stands undimmed over the dimmed home while the smoke clears.
        auto& pet = classes_.get<PlayerController>();
        // The old view has to go before the new one is made for the grown stage. The new view
        // knows nothing of the scene, so it is placed, inserted and started again as on a first
        // visit.
        pet.cleanView();
        auto& grown = pet.createView(false, stage);
        placePetAtHome();
        // Inserting puts the pet on top of everything, the cover included, which is what leaves it
        // undimmed.
        view().insert(grown);
        pet.gameStarted();
        // The fresh view starts awake, so with the light off it is put to sleep at once and
        // without an animation.
        if (classes_.get<GlobalData>().userStats.lightPos == 0)
            pet.setSleeping(0, true);
        pet.showSmokeAndChangeSize();
    });
    stagingStep(kBarsReturn, [this] {
        // In the dark the cover stays: the home comes back as the light left it.
        if (classes_.get<GlobalData>().userStats.lightPos == 1)
            fadeOutBlackScreen();
        if (auto* bar = topBar_.get())
            bar->tween({.y = topBarY_}, kBarsIn);
        if (auto* bar = lowerBarView())
            bar->tween({.y = lowerBarY_}, kBarsIn);
    });
    // Puts the layers back over the pet in the same order as create(): poo, lower bar, top bar,
    // cover. Rooms and closet were never moved above it. The tools then fade in again.
    stagingStep(kLayersBack, [this] {
        auto& scene = view();
        if (auto* poo = classes_.get<PooClass>().view())
            scene.insert(*poo);
        if (auto* bar = lowerBarView())
            scene.insert(*bar);
        if (auto* bar = topBar_.get())
            scene.insert(*bar);
        if (auto* cover = darkOverlay_.get())
            scene.insert(*cover);
        stagingFade(1);
        // Ends the staging: with the list empty isStaging() is false, and a growth that waited
        // meanwhile can start.
        stagingSteps_.clear();
    });
}

} // namespace game

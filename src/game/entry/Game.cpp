#include "game/entry/Game.h"

#include "game/cloud/CloudDelegate.h"
#include "game/cloud/FacebookDelegate.h"
#include "game/cloud/FriendsDelegate.h"
#include "game/cloud/MessagesDelegate.h"
#include "game/cloud/ServerManager.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "game/entry/DebugOverlay.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/builders/GenericAlerts.h"
#include "game/gui/curtain/SceneCurtain.h"
#include "game/gui/keyboard/KeyboardClass.h"
#include "game/gui/letter/LetterClass.h"
#include "game/gui/popups/PopupManager.h"
#include "game/gui/popups/PopupTable.h"
#include "game/gui/popups/PopupWindow.h"
#include "game/gui/system/WindowDialogs.h"
#include "game/home/PlayScene.h"
#include "game/home/camera/CameraOverlay.h"
#include "game/home/missions/MissionsIconDelegate.h"
#include "game/home/missions/MissionsInHome.h"
#include "game/home/missions/MissionsPopup.h"
#include "game/home/missions/NewExperienceLevelPopup.h"
#include "game/home/missions/RateThisAppLetter.h"
#include "game/home/story/AskNameConfirmationPopup.h"
#include "game/home/story/TutorialScene.h"
#include "game/home/topbar/TopBarClass.h"
#include "game/market/ClothesStockPopup.h"
#include "game/market/MarketPopup.h"
#include "game/market/StockPopup.h"
#include "game/market/closet/ClosetController.h"
#include "game/market/offers/OfferWindows.h"
#include "game/minigames/chooser/HowToPlayPopup.h"
#include "game/minigames/chooser/MiniGamesOverlay.h"
#include "game/minigames/end/EndMiniGameOverlay.h"
#include "game/minigames/game1/Game1Scene.h"
#include "game/minigames/game2/Game2Scene.h"
#include "game/minigames/game3/Game3Scene.h"
#include "game/minigames/game4/Game4Scene.h"
#include "game/minigames/hud/MiniGameTopBarClass.h"
#include "game/pet/PetArt.h"
#include "game/pet/PlayerController.h"
#include "game/pet/PooClass.h"
#include "game/pet/baby/PlayerBabyView.h"
#include "game/pet/kid/KidAvatar.h"
#include "game/pet/kid/PlayerKidView.h"
#include "game/pet/toddler/PlayerToddlerView.h"
#include "game/services/AdsManager.h"
#include "game/services/Analytics.h"
#include "game/services/ItemController.h"
#include "game/services/MissionsManager.h"
#include "game/services/NotificationsManager.h"
#include "game/services/PlayerAction.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"
#include "game/services/StoreManager.h"
#include "game/social/SendGiftPopup.h"
#include "game/social/SendLinkPopup.h"
#include "game/social/SendUnlinkPopup.h"
#include "game/social/SocialScene.h"
#include "game/social/accounts/AccountWindows.h"
#include "game/social/mailbox/MailboxWindows.h"

#include <fmt/core.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace game {

namespace {

constexpr const char* kTutorialScene = "scripts.scenes.TutorialScene";
constexpr const char* kPlayScene = "scripts.scenes.PlayScene";

/// The sheets and the loose pictures (the fonts' pages among them) that the home and its first windows show.
constexpr std::array<std::string_view, 4> kFirstSheets{"globalatlas", "homesocialcommonatlas", "roomsatlas",
                                                       "playsceneatlas"};
constexpr std::array<std::string_view, 3> kFirstLoosePictures{"assets/graphics/vip/vip_background.png",
                                                              "assets/atlas/font/ZibuRegular.png",
                                                              "assets/atlas/font/ZibuBold.png"};

void logToConsole(const std::string& line) {
    fmt::print(stderr, "{}\n", line);
}

/// What becomes of a missing asset: a line in the console, or the end of a strict run.
LogLine missingAsset(bool strict) {
    if (strict)
        return [](const std::string& line) { throw std::runtime_error(line); };
    return logToConsole;
}

} // namespace

std::vector<std::filesystem::path> Game::firstPictures() {
    std::vector<std::filesystem::path> pictures;
    pictures.reserve(kFirstSheets.size() + kFirstLoosePictures.size());
    for (const auto sheet : kFirstSheets)
        pictures.push_back(AtlasDescriptor::picturePath(sheet));
    pictures.insert(pictures.end(), kFirstLoosePictures.begin(), kFirstLoosePictures.end());
    return pictures;
}

Game::Game(const engine::Platform& platform, const Outside& outside, std::uint32_t seed, GameOptions options)
    : options_(std::move(options)), runtime_(std::make_unique<engine::Runtime>(platform, seed)) {
    const auto& device = platform.device.facts();
    runtime_->setStageSize(engine::stagePoints(device.screen));
    classes_ = std::make_unique<ClassManager>(*runtime_, makeApp(device, options_.isDebug));
    owner_ = std::make_unique<engine::Owner>(*runtime_);
    fillRegistry(outside);
}

Game::~Game() {
    if (started_ && !exited_)
        exit();
    owner_.reset();
    // The scenes and their trees go first, while the modules their nodes and hooks reach are still there;
    // then the modules, then the run.
    runtime_->clearStage();
    classes_.reset();
    runtime_.reset();
}

// Every module of the run is made here, and the services are named in the order they start.
void Game::fillRegistry(const Outside& outside) {
    auto& classes = *classes_;
    auto& runtime = *runtime_;
    const auto& platform = runtime.platform();

    auto& analytics = classes.make<Analytics>(outside.analytics);
    const GameHooks hooks{
        .send = [&runtime](std::string_view name, std::any params) { runtime.events().send(name, params); },
        .scene = [&classes] { return classes.currentScene(); },
        .analytics = analytics.hook(),
    };
    classes.make<GameHooks>(hooks);
    const RandomInt randomInt = [&runtime](int low, int high) { return runtime.randomInt(low, high); };

    auto& clock = classes.make<GameClock>(platform.clock);
    auto& data = classes.make<GlobalData>();
    auto& languages = classes.make<LanguageManager>(platform.device.facts().language);
    auto& database = classes.make<DatabaseManager>(
        platform.files, platform.clock, [&languages] { return languages.userLang(); }, logToConsole);
    const auto missing = missingAsset(options_.strictAssets);
    auto& texts = classes.make<UserText>(database, languages, [missing](std::string_view key) {
        missing(fmt::format("no text for the key {}", key));
    });
    auto& sounds = classes.make<SoundManager>(platform.audio, platform.files.resources(), database, missing);
    auto& notifications = classes.make<NotificationsManager>(
        outside.reminders, database, texts,
        NotificationsManager::localHour([&clock] { return clock.getActualTime(); }), randomInt);
    auto& action = classes.make<PlayerAction>(database, data);
    auto& items = classes.make<ItemController>(database, data, action, hooks, randomInt);
    auto& stats = classes.make<StatsController>(database, data, clock, items, action, hooks);

    // A restore rewrites the missions' records: the service reads them again before it counts anything.
    const auto reloadMissions = [&classes] {
        if (auto* missions = classes.find<MissionsManager>())
            missions->reload();
        if (auto* levels = classes.find<LevelUpRewards>())
            levels->resetToStored();
    };

    // The game server and the social network, reached only through the server's service.
    auto& server = classes.make<ServerManager>(ServerSetup{.runtime = runtime,
                                                           .app = classes.app(),
                                                           .data = data,
                                                           .clock = clock,
                                                           .database = database,
                                                           .hooks = hooks,
                                                           .serverUrl = options_.serverUrl,
                                                           .log = logToConsole,
                                                           .reloadMissions = reloadMissions});
    auto& cloud = classes.make<CloudDelegate>(server);
    const SocialSetup social{.runtime = runtime,
                             .requests = server.requests(),
                             .network = outside.social,
                             .app = classes.app(),
                             .data = data,
                             .clock = clock,
                             .database = database,
                             .hooks = hooks,
                             .serverUrl = options_.serverUrl,
                             .log = logToConsole};
    auto& facebook = classes.make<FacebookDelegate>(social, stats, action, texts);
    auto& friends = classes.make<FriendsDelegate>(social, facebook);
    auto& messages =
        classes.make<MessagesDelegate>(social, friends, [&cloud] { cloud.getRingsFromServer(); });
    server.CloudDelegate = &cloud;
    server.FacebookDelegate = &facebook;
    server.FriendsDelegate = &friends;
    server.MessagesDelegate = &messages;

    // The kit and the screen's metrics; on a tablet the metrics shrink the scenes' stage.
    auto& kit = classes.make<GUIKit>(platform, &sounds);
    // The first screens' sheets are read beside the rest of the start.
    kit.sheets().prefetch({kFirstSheets.begin(), kFirstSheets.end()},
                          {kFirstLoosePictures.begin(), kFirstLoosePictures.end()});
    auto& screen = classes.make<CustomFramework>(
        setUpScreen(engine::pixelSize(platform.device.facts().screen), runtime.scenes().stage()));
    // The device's own alerts and activity indicator, above everything.
    auto& dialogs = classes.make<WindowDialogs>(runtime, kit, screen);
    classes.offerAs<engine::SystemDialogs>(dialogs);

    // Ads and the real-money store.
    const auto translate = [&texts](std::string_view key) { return texts.translate(key); };
    auto& ads = classes.make<AdsManager>(AdsSetup{.runtime = runtime,
                                                  .app = classes.app(),
                                                  .data = data,
                                                  .clock = clock,
                                                  .network = &outside.ads,
                                                  .hooks = hooks,
                                                  .translate = translate});
    auto& store = classes.make<StoreManager>(StoreSetup{.runtime = runtime,
                                                        .server = server,
                                                        .stats = stats,
                                                        .action = action,
                                                        .store = &outside.store,
                                                        .dialogs = dialogs,
                                                        .translate = translate});

    auto& builder = classes.make<GUIBuilder>(runtime, kit, texts);
    classes.make<GUIButtonBuilder>(kit);
    // The two classes a scene makes its own copies of.
    classes.make<KeyboardClass::Factory>(KeyboardNeeds{kit, builder, sounds, texts, screen, hooks.scene});
    classes.make<LetterClass::Factory>(LetterNeeds{kit, sounds, screen});

    // Windows over the scenes, and the curtain over everything.
    auto& popupTable = classes.make<PopupTable>();
    classes.make<PopupManager>(runtime, screen, data, kit, popupTable,
                               [&sounds](std::string_view id) { sounds.playSound(id); });
    classes.make<SceneCurtain>(runtime, screen, data, kit, platform.device);
    classes.make<GenericAlerts>(runtime, kit, builder, texts, &sounds).registerIn(popupTable);

    // The pet and the poo on its floor.
    auto& petArt = classes.make<PetArt>(kit.sheets(), sounds);
    auto& poo = classes.make<PooClass>(runtime, data, database, petArt, screen, hooks);
    auto& pet = classes.make<PlayerController>(runtime, data, database, items, petArt, screen, poo, hooks);
    pet.setStageView(Stage::Baby, makeStageView<PlayerBabyView>());
    pet.setStageView(Stage::Toddler, makeStageView<PlayerToddlerView>());
    pet.setStageView(Stage::Kid, makeStageView<PlayerKidView>());
    pet.setKidAvatar(&KidAvatar::createAvatar);

    // The top bar of the home and the friends screen.
    classes.make<TopBarClass>(classes);
    // The closet, which the home opens on a clothes product of the market.
    classes.make<ClosetController>(ClosetNeeds{.runtime = runtime,
                                               .kit = kit,
                                               .screen = screen,
                                               .items = items,
                                               .stats = stats,
                                               .texts = texts,
                                               .sounds = &sounds,
                                               .data = data,
                                               .hooks = hooks,
                                               .randomInt = randomInt});

    // The missions: the service, and the icon it keeps on the home's lower bar.
    auto& missions = classes.make<MissionsManager>(runtime, database, data,
                                                   [&friends] { return int(friends.friendsList.size()); });
    missions.setIconDelegate([&classes](engine::Group& parent) -> MissionsIconView& {
        return MissionsIconDelegate::newView(classes, parent);
    });
    auto& levels = classes.make<LevelUpRewards>(data);
    classes.offerAs<HomeMissions>(classes.make<MissionsInHome>(missions));

    // The bar over every minigame run, kept for the whole run of the app.
    classes.offerAs<MiniGameHud>(classes.make<MiniGameTopBarClass>(classes));

    fillScenes();

    classes.addSingleton("DatabaseManager", [&database] { database.init(); });
    classes.addSingleton("SoundManager", [&sounds] { sounds.init(); });
    classes.addSingleton("LanguageManager", [&languages, &database] { languages.init(database); });
    classes.addSingleton("NotificationsManager", [&notifications] { notifications.init(); });
    // The server's service reads the shared record, with the database open, and starts the cloud chain;
    // the needs then take their pace from the level the save holds.
    classes.addSingleton("ServerManager", [&server, &stats] {
        server.init();
        stats.load();
    });
    classes.addSingleton("AdsManager", [&ads] { ads.init(); });
    classes.addSingleton("StoreManager", [&store] { store.init(); });

    // The missions start last, over the loaded record, and count every mission event from here on.
    classes.addSingleton("MissionsManager", [&missions, &levels] {
        missions.init();
        levels.resetToStored();
    });
}

// The scenes and the windows of the game, by the names that scenes and requests use.
void Game::fillScenes() {
    auto& classes = *classes_;
    auto& scenes = runtime_->scenes();
    scenes.add(TutorialScene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<TutorialScene>(runtime, classes);
    });

    // The home, with its rooms; its bars, missions and closet join it as they are plugged into the run.
    scenes.add(PlayScene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<PlayScene>(runtime, classes);
    });

    // The pet's photo, shown by the home as an overlay.
    scenes.add(CameraOverlay::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<CameraOverlay>(runtime, classes);
    });

    auto& popups = classes.get<PopupTable>();
    popups.setConstructor(popups::askNameConfirmation, [&classes](const AskNameParams& params) {
        return AskNameConfirmationPopup::newWindow(classes, params.name);
    });

    // The way into the minigames: the chooser over the home, and its instructions window.
    scenes.add(MiniGamesOverlay::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<MiniGamesOverlay>(runtime, classes);
    });
    popups.setConstructor(popups::howToPlay, [&classes](const HowToPlayParams& params) {
        return HowToPlayPopup::newWindow(classes, params.game);
    });

    // The end of a minigame run, shown over the game.
    scenes.add(EndMiniGameOverlay::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<EndMiniGameOverlay>(runtime, classes);
    });

    // Minigame 1: the float and the balls.
    scenes.add(Game1Scene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<Game1Scene>(runtime, classes);
    });

    // Minigame 2: the submarine.
    scenes.add(Game2Scene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<Game2Scene>(runtime, classes);
    });

    // Minigame 3: the ship in the lava cave.
    scenes.add(Game3Scene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<Game3Scene>(runtime, classes);
    });

    // Minigame 4, the column puzzle.
    scenes.add(game4::Game4Scene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<game4::Game4Scene>(runtime, classes);
    });

    // The market, the wardrobe and the owned food and potions.
    const auto market = [&classes](const StoreName& store) {
        return MarketPopup::newWindow(classes, store.name);
    };
    for (const auto* request : {&popups::showFoodMarket, &popups::showPotionsMarket,
                                &popups::showHouseStuffMarket, &popups::showClothesMarket})
        popups.setConstructor(*request, market);
    const auto stock = [&classes](const StoreName& store) {
        return StockPopup::newWindow(classes, store.name);
    };
    popups.setConstructor(popups::showFoodStock, stock);
    popups.setConstructor(popups::showPotionsStock, stock);
    popups.setConstructor(popups::showClothesStock,
                          [&classes] { return ClothesStockPopup::newWindow(classes); });
    // The shop windows and the shortfall offers.
    auto& shop = classes.make<RegistryShop>(classes);
    registerOfferWindows(classes, popups, shop);

    // Progression: the missions board, the level-up reward and the rating letter.
    popups.setConstructor(popups::missionsPopup, [&classes] { return MissionsPopup::newWindow(classes); });
    popups.setConstructor(popups::newExperienceLevel,
                          [&classes] { return NewExperienceLevelPopup::newWindow(classes); });
    popups.setConstructor(popups::rateThisApp, [&classes] { return RateThisAppLetter::newWindow(classes); });

    // The friends screen, and the windows that send a friend a link request, a gift or an unlink.
    scenes.add(SocialScene::kName, [&classes](engine::Runtime& runtime) {
        return std::make_unique<SocialScene>(runtime, classes);
    });
    popups.setConstructor(popups::sendLink, [&classes](const FriendInfo& info) {
        return SendLinkPopup::newWindow(classes, info);
    });
    popups.setConstructor(popups::sendGift, [&classes](const FriendInfo& info) {
        return SendGiftPopup::newWindow(classes, info);
    });
    popups.setConstructor(popups::sendUnlink, [&classes](const FriendInfo& info) {
        return SendUnlinkPopup::newWindow(classes, info);
    });
    // The alert after a link request went out: the friend's answer is awaited.
    popups.setConstructor(popups::waitingLinkAnswer, [&classes](const FriendInfo& info) {
        return classes.get<GenericAlerts>().newWaitingLinkAnswer(info.zibuName);
    });

    // The mailbox and the account screens: the messages and their windows, the options, connecting an
    // account, the choice between two pets, moving the pet to another device, and the scene that wipes or
    // reloads the game.
    registerMailboxWindows(classes, popups);
    registerAccountWindows(classes, popups);
    registerAccountScenes(classes, scenes);
}

void Game::start() {
    if (started_)
        return;
    started_ = true;
    classes_->initSingletons();
    classes_->get<Analytics>().init(classes_->app().flurryID);
    listenToTheDevice();
    tellOfASetAsideSave();
    if (classes_->app().isDebug) {
        auto& layer = runtime_->root().add<engine::Group>();
        classes_->make<DebugOverlay>(*runtime_, classes_->get<GUIKit>(), layer,
                                     classes_->get<CustomFramework>().middleX);
    }
    classes_->installGuard();
    openFirstScene();
    sendSystemEvent(SystemEventType::ApplicationStart);
}

// A save that could not be read was kept under another name; the player hears where, once. A save that
// cannot be written is told of once too, at the start or at the first write it refuses.
void Game::tellOfASetAsideSave() {
    auto& database = classes_->get<DatabaseManager>();
    const auto& texts = classes_->get<UserText>();
    auto& dialogs = classes_->get<engine::SystemDialogs>();
    if (const auto& setAside = database.setAsideFile())
        dialogs.showAlert({.title = "Zibuville",
                           .message = texts.translate("progressSetAside", {setAside->string()}),
                           .buttons = {"OK"}});
    database.onCannotSave([&texts, &dialogs] {
        dialogs.showAlert(
            {.title = "Zibuville", .message = texts.translate("progressNotKept"), .buttons = {"OK"}});
    });
}

void Game::listenToTheDevice() {
    auto& classes = *classes_;
    owner_->listen(kSystemEvent, [&classes](const engine::Event& event) {
        const auto* system = event.get<SystemEvent>();
        if (!system)
            return;
        switch (system->type) {
        case SystemEventType::ApplicationStart:
        case SystemEventType::ApplicationResume: classes.get<NotificationsManager>().comeBack(); break;
        case SystemEventType::ApplicationSuspend: classes.get<DatabaseManager>().checkpoint(); break;
        case SystemEventType::ApplicationExit: classes.get<DatabaseManager>().closeDatabases(); break;
        }
    });
}

void Game::openFirstScene() {
    auto& scenes = runtime_->scenes();
    const bool hatched = classes_->get<GlobalData>().tutorial.zibu_baby_saw;
    const char* first = hatched ? kPlayScene : kTutorialScene;
    if (scenes.has(first))
        scenes.gotoScene(first);
}

void Game::suspend() {
    sendSystemEvent(SystemEventType::ApplicationSuspend);
}

void Game::resume() {
    sendSystemEvent(SystemEventType::ApplicationResume);
}

void Game::exit() {
    if (exited_)
        return;
    exited_ = true;
    sendSystemEvent(SystemEventType::ApplicationExit);
}

std::vector<std::string> Game::popupNames() const {
    std::vector<std::string> names;
    const auto& layer = classes_->get<PopupManager>().popupGroup();
    for (int i = 0; i < layer.numChildren(); ++i)
        if (const auto* window = dynamic_cast<const PopupWindow*>(&layer.child(i)))
            names.push_back(window->name);
    return names;
}

void Game::sendSystemEvent(SystemEventType type) {
    runtime_->events().send(kSystemEvent, SystemEvent{type});
}

} // namespace game

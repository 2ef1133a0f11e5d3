// The market's windows over a new player's progress file: the real item and stats services, the kid and
// its controller, the kit of the baked pictures, the texts, the popup presenter, and a store counter
// whose purchases the test completes or fails. Events go on the run's bus, so the services' shortfall
// requests open their windows.
#pragma once

#include "../../pet/PetRig.h"
#include "game/data/LanguageManager.h"
#include "game/data/UserText.h"
#include "game/gui/builders/GUIBuilder.h"
#include "game/gui/builders/GUIButtonBuilder.h"
#include "game/gui/builders/GenericAlerts.h"
#include "game/gui/popups/PopupManager.h"
#include "game/market/closet/ClosetController.h"
#include "game/market/offers/OfferWindows.h"
#include "game/pet/kid/PlayerKidView.h"

#include <deque>

namespace game::markettesting {

using namespace std::chrono_literals;

/// A store that sells the seven products at their default prices; each purchase waits for the test.
class CounterStandIn : public ShopCounter {
public:
    // One purchase waiting for its answer. complete() runs onComplete and fail() runs onFail;
    // either way the pair is taken out of pending first, so a purchase is answered at most once.
    struct Purchase {
        std::string productId;
        std::function<void()> onComplete;
        std::function<void()> onFail;
    };

    // The two tables are paired by index, so they must keep the same length and order: index 1
    // gives basic2, 5000 coins at $4.99. Tests expect these amounts and prices in the windows'
    // texts.
    CounterStandIn() {
        const std::pair<const char*, int> coins[] = {{"zibu.inapps.coins.basic", 2000},
                                                     {"zibu.inapps.coins.basic2", 5000},
                                                     {"zibu.inapps.coins.basic3", 10000},
                                                     {"zibu.inapps.coins.basic4", 20000},
                                                     {"zibu.inapps.coins.basic5", 50000}};
        const char* prices[] = {"$1.99", "$4.99", "$9.99", "$19.99", "$39.99"};
        for (int i = 0; i < 5; ++i)
            products.push_back({.productId = coins[i].first,
                                .priceString = prices[i],
                                .onPurchase = {PurchaseAction::AddCoins, coins[i].second}});
        products.push_back({.productId = "zibu.inapps.rings.pack1",
                            .priceString = "$0.99",
                            .onPurchase = {PurchaseAction::AddRings, 1}});
        products.push_back({.productId = "zibu.inapps.vip.pack1",
                            .priceString = "$3.99",
                            .onPurchase = {PurchaseAction::Vip, {}}});
    }

    // The pointer leads into products, so it holds only while that vector is not resized. An
    // unknown id gives null.
    const StoreProduct* getProductInfo(std::string_view productId) const override {
        for (const StoreProduct& product : products)
            if (product.productId == productId)
                return &product;
        return nullptr;
    }
    // Lets a test change a price before it opens a window. The id must be one in products, because
    // the lookup's null is not checked here. The cast only removes the const that the lookup adds:
    // products itself is not const.
    StoreProduct& product(std::string_view productId) {
        return const_cast<StoreProduct&>(*getProductInfo(productId));
    }
    // Answers nothing by itself: the callbacks stay in pending until the test calls complete() or
    // fail(), so a test can look at the window while it waits. A second purchase before the answer
    // replaces the first one's callbacks, while bought keeps both ids.
    void purchaseProduct(const std::string& productId, std::function<void()> onComplete,
                         std::function<void()> onFail) override {
        bought.push_back(productId);
        pending = Purchase{productId, std::move(onComplete), std::move(onFail)};
    }
    bool isVideoReady() const override { return videoReady; }
    // With a video ready, the reward is only stored, and the test calls it to play the part of the
    // video watched to its end. With none ready, onNone runs at once, inside the call. The request
    // is counted in both cases.
    void showIncentivizedVideo(std::function<void()> onReward, std::function<void()> onNone) override {
        ++videos;
        if (videoReady)
            reward = std::move(onReward);
        else if (onNone)
            onNone();
    }
    void showNotIncentivizedVideo() override { ++plainVideos; }

    /// The store granted the purchase (through `grant`) and reports it.
    void complete(const std::function<void(const std::string&)>& grant = {}) {
        // pending is emptied before any callback runs, so a callback that starts another purchase
        // leaves the new one in place instead of having it wiped afterwards.
        auto purchase = std::exchange(pending, std::nullopt);
        ASSERT_TRUE(purchase);
        // The grant comes before the report, so the window's callback already reads the new
        // balance: with 9 rings, the label can go straight to "+9" for the tenth.
        if (grant)
            grant(purchase->productId);
        if (purchase->onComplete)
            purchase->onComplete();
    }
    // Only reports the failure and changes no player data. A test that wants something granted
    // before the failure sets it itself beforehand.
    void fail() {
        auto purchase = std::exchange(pending, std::nullopt);
        ASSERT_TRUE(purchase);
        if (purchase->onFail)
            purchase->onFail();
    }

    std::vector<StoreProduct> products;
    std::vector<std::string> bought;
    std::optional<Purchase> pending;
    bool videoReady = false;
    int videos = 0;
    int plainVideos = 0;
    std::function<void()> reward;
};

/// The home as far as the closet and the shops reach it.
class HomeStandIn : public GameScene {
public:
    using GameScene::GameScene;

    // Needs closet and items set and a product that exists, as the lookup's optional is
    // dereferenced without a check.
    void showCloset(ProductId product) override {
        calls.push_back("showCloset");
        closet->loadContentInView(*items->getProductPropertiesByID(product));
    }
    void hideCloset() override { calls.push_back("hideCloset"); }
    // Without a product the call is logged as "wearOwn" and an empty personalization goes to the
    // pet. With product 7 and isDesired set, the log reads "tryOn 7 desired".
    void applyZibuPersonalization(std::optional<ProductId> product, bool isDesired) override {
        calls.push_back(product ? "tryOn " + std::to_string(*product) + (isDesired ? " desired" : "")
                                : "wearOwn");
        pet->applyPersonalization(product ? items->getProductPropertiesByID(*product) : std::nullopt);
    }
    void buySomethingInCloset() override { calls.push_back("buyShow"); }
    void endBuySomethingInCloset() override { calls.push_back("endBuyShow"); }
    void updateRingsInLowerBar() override { calls.push_back("rings"); }
    void setShowingPopup(bool showing) override { calls.push_back(showing ? "popupShown" : "popupGone"); }
    void hideBlackScreen() override { calls.push_back("blackScreenGone"); }
    void updateMoney(bool) override { calls.push_back("money"); }
    // Counted apart from calls, so that tests reading the last entries of calls find no refreshes
    // among them.
    void refreshStats() override { ++refreshes; }

    // None of these three is owned. The fixture fills them in when it makes the scene, and speak()
    // points closet at the new controller each time it replaces the old one.
    ClosetController* closet = nullptr;
    PlayerController* pet = nullptr;
    ItemController* items = nullptr;
    std::vector<std::string> calls;
    int refreshes = 0;
};

// Sets up the home scene first, then the pet, the language and the windows' table, so a derived
// test can send a request at once. Members that speak() rebuilds are held by unique_ptr; the
// others live as long as the fixture.
struct ShopFixture : testing::PetRig {
    explicit ShopFixture(engine::Textures* useTextures = nullptr,
                         engine::ScreenShape shape = engine::ScreenShape::Phone)
        : PetRig({.textures = useTextures, .seed = 11, .eventsOnBus = true}) {
        screen = setUpScreen(engine::pixelSize(shape), world.run.scenes().stage());
        // If the scene is made before the first speak(), closet is still null here; speak() then
        // finds the home as the current scene and hands it the controller.
        world.run.scenes().add("home", [this](engine::Runtime& runtime) {
            auto made = std::make_unique<HomeStandIn>(runtime);
            made->closet = closet.get();
            made->pet = &controller;
            made->items = &itemService;
            return made;
        });
        world.run.scenes().gotoScene("home");
        world.steps(1);
        sounds.init();
        sounds.prepareScene("zibu");
        controller.setStatsController(stats);
        controller.setStageView(Stage::Kid, makeStageView<PlayerKidView>());
        data.userData.expLevel = 12;
        data.tutorial.zibu_baby_saw = data.tutorial.zibu_toddler_saw = data.tutorial.zibu_kid_saw = true;
        speak("en");
        // The table gets a callable instead of a finished OfferNeeds, so each call reads the
        // builder and texts of that moment. speak() replaces both.
        registerOfferWindows(table, [this] { return needs(); });
        // Must follow speak("en"), which creates the builder and the texts dereferenced here.
        alerts = std::make_unique<GenericAlerts>(world.run, kit, *builder, *texts, &sounds);
        alerts->registerIn(table);
    }
    // The view is cleaned in the body because the fixture's own members and the rig beneath it are
    // destroyed only after the body ends.
    ~ShopFixture() override { controller.cleanView(); }

    // Rebuilds everything that depends on the language, in order of need: the texts take the
    // languages, the builder and the closet take the texts. "br" is passed to LanguageManager as
    // "pt", while language keeps the name it was given. Keys without a text pile up in
    // missingTexts across languages, as nothing here clears it.
    void speak(const std::string& spoken) {
        language = spoken;
        languages = std::make_unique<LanguageManager>(spoken == "br" ? "pt" : spoken);
        texts = std::make_unique<UserText>(*database, *languages,
                                           [this](std::string_view key) { missingTexts.emplace_back(key); });
        builder = std::make_unique<GUIBuilder>(world.run, kit, *texts);
        closet = std::make_unique<ClosetController>(
            ClosetNeeds{.runtime = world.run,
                        .kit = kit,
                        .screen = screen,
                        .items = itemService,
                        .stats = stats,
                        .texts = *texts,
                        .sounds = &sounds,
                        .data = data,
                        .hooks = shopHooks(),
                        .randomInt = [this](int low, int high) {
                            // Without queued draws the result is the lowest value, which keeps
                            // tests repeatable. Otherwise next() is held within the range: 7 asked
                            // for in 0 to 3 gives 3.
                            return draws.empty() ? low : std::clamp(next(), low, high);
                        }});
        if (auto* shown = dynamic_cast<HomeStandIn*>(world.run.scenes().current()))
            shown->closet = closet.get();
    }
    OfferNeeds needs() {
        return {.runtime = world.run,
                .kit = kit,
                .builder = *builder,
                .buttons = buttons,
                .texts = *texts,
                .sounds = &sounds,
                .data = data,
                .stats = stats,
                .items = itemService,
                .hooks = shopHooks(),
                .shop = shop,
                .reloadRings = [this] { ++ringReloads; }};
    }
    GameHooks shopHooks() { return petHooks(); }
    // Casts to a reference, so it throws std::bad_cast if another scene is current.
    HomeStandIn& home() { return dynamic_cast<HomeStandIn&>(*world.run.scenes().current()); }
    /// The window on screen, as its own type.
    template <typename Window>
    Window* onScreen() {
        // Null means either that no window is up or that the one on top has another type; tests
        // use it for both.
        return dynamic_cast<Window*>(presenter.actualPopup());
    }
    // The wait gives the window time to come up, so callers can look at it and tap it right after
    // this returns.
    void open(std::string_view request, std::any params = {}) {
        world.run.events().send(request, std::move(params));
        wait(600);
    }
    /// Taps the middle of a node, wherever it is on the stage now.
    void tapOn(const engine::Node& node) { world.tap(node.toStage({0, 0})); }
    int heard(std::string_view name) const { return ears.times(name); }
    // Goes through storedUser() and not data.userData.money, so a test can tell the saved balance
    // from the one in memory.
    std::int64_t storedMoney() const { return storedUser().money; }

    testing::HeardAudio& ears = audio;
    testing::SizedPngs& sizes = pngs;
    GUIButtonBuilder buttons{kit};
    std::unique_ptr<LanguageManager> languages;
    std::unique_ptr<UserText> texts;
    std::unique_ptr<GUIBuilder> builder;
    std::vector<std::string> missingTexts;
    int ringReloads = 0;
    CounterStandIn shop;
    ItemController& itemService = items();
    // This member hides the inherited function of the same name, hence the qualified call.
    StatsController& stats = ServicesFixture::stats();
    // Declared before presenter, which takes it in its initializer; members are built in the order
    // of declaration.
    PopupTable table;
    PopupManager presenter{world.run, screen, data,
                           kit,       table,  [this](std::string_view id) { sounds.playSound(id); }};
    // Declared after the texts, the builder and the services they use, so these two are destroyed
    // before them.
    std::unique_ptr<ClosetController> closet;
    std::unique_ptr<GenericAlerts> alerts;
};

} // namespace game::markettesting

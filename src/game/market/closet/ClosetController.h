// The closet, where the kid tries clothes on and buys them: a stage layer of the home with the pet on a
// podium inside a ring of turning lights, the colour's name on a plaque, arrows that step through the
// colours of one model, and one button that buys, dresses or tells why it cannot.
//
// One closet lives for the whole run. The home builds its root group once per home scene and opens it
// on a clothes product of the market; the closet then works on the home through the current scene's
// closet calls (try on, the buy show, closing).
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/data/Catalog.h"
#include "game/data/UserText.h"
#include "game/gui/CustomFramework.h"
#include "game/gui/GUIKit.h"
#include "game/services/GameHooks.h"
#include "game/services/ItemController.h"
#include "game/services/SoundManager.h"
#include "game/services/StatsController.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace game {

struct ClosetNeeds {
    engine::Runtime& runtime;
    GUIKit& kit;
    const CustomFramework& screen;
    ItemController& items;
    StatsController& stats;
    const UserText& texts;
    SoundManager* sounds;
    const GlobalData& data;
    GameHooks hooks;
    RandomInt randomInt;
};

/// A product of the category shown, with what the closet worked out about it at opening.
struct ClosetProduct {
    CatalogRow row;
    bool isOwned = false;
    bool isEquiped = false;
    bool isLocked = false;
    bool isDesired = false;
};

/// One of the twelve lights of the ring, in the ring's own three dimensions.
struct CarouselLight {
    engine::Handle<engine::Image> image;
    float xPos3D = 0;
    float yPos3D = 90;
    float zPos3D = 0;
    double currentAngle = 0;
};

/// The product button: one state group shows at a time.
struct ClosetButton {
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Rectangle> tapListener;
    engine::Handle<engine::Group> equipedGroup;
    engine::Handle<engine::Group> equipGroup;
    engine::Handle<engine::Group> lockedGroup;
    engine::Handle<engine::Group> buyGroup;
    engine::Handle<BitmapText> levelLabel;
    engine::Handle<BitmapText> priceLabel;
    engine::TweenHandle tapTweener;
};

enum class ClosetState { Closed, Open, BuyShow };

class ClosetController : public engine::Owner {
public:
    static constexpr double kFirstSpeed = 0.1;
    static constexpr double kRestSpeed = 0.001;
    static constexpr double kArrowSpeed = 0.015;
    static constexpr double kShowSpeed = 0.01;
    static constexpr int kNumLights = 12;
    static constexpr int kHappinessDesired = 100;
    static constexpr int kHappiness = 40;

    explicit ClosetController(ClosetNeeds needs);
    ~ClosetController() override;

    /// The home's closet stage, an empty group centred on the screen, which the home puts between its
    /// rooms and the pet.
    engine::Group& createView(engine::Group& parent);
    /// Opens on the category of the clothes product `row`, showing that product.
    void loadContentInView(const CatalogRow& row);
    /// Takes the layer away, with nothing told to the home.
    void removeCloset();

    // The handlers.
    /// Refreshes the plaque, the counter and the product button.
    void update();
    /// An arrow's tap: one step, -1 or +1, with the list wrapping around.
    void changeClothes(int dir);
    /// The product button's tap: buys, dresses, or does nothing for a locked or worn product.
    void tapButtonFunction();
    /// The back button's tap: the pet wears its own clothes again and the home takes over.
    bool closeCloset();

    ClosetState state() const { return state_; }
    const std::vector<ClosetProduct>& productList() const { return productList_; }
    /// The position of the product shown, from 1.
    int actual() const { return actual_; }
    int numProducts() const { return int(productList_.size()); }
    const ClosetProduct& shown() const { return productList_.at(actual_ - 1); }
    double speed() const { return speed_; }
    double targetSpeed() const { return targetSpeed_; }

    engine::Handle<engine::Group> view;
    // The layer, while the closet is open.
    engine::Handle<engine::Group> content;
    engine::Handle<engine::Rectangle> background;
    engine::Handle<engine::Image> leftSpot;
    engine::Handle<engine::Image> rightSpot;
    engine::Handle<engine::Group> lightsGroup;
    engine::Handle<engine::Image> podium;
    std::array<CarouselLight, kNumLights> carouselArray;
    engine::Handle<BitmapText> navigationLabel;
    engine::Handle<engine::Group> title;
    engine::Handle<TwoLayerLabel> titleText;
    engine::Handle<engine::Image> leftArrow;
    engine::Handle<engine::Image> rightArrow;
    engine::Handle<engine::Group> lowerbarGroup;
    engine::Handle<engine::Image> backButton;
    ClosetButton button;

    /// Where the layer's pieces rest, for the buy show to leave from and come back to.
    float arrowX() const;
    float counterY() const;
    float lowerBarY() const;
    /// Half the screen, in the points the home lays out in.
    float halfWidth() const;
    float halfHeight() const;

private:
    void buildLayer();
    void buildTitle(engine::Group& layer);
    void buildLowerBar(engine::Group& layer);
    void buildButton(engine::Group& bar);
    void enterFrame();
    void placeLight(CarouselLight& light);
    void fitTitle(const std::string& text);
    void pickDesired();
    void tryOn();
    void tapAnimation();
    void buy(ClosetProduct& product);
    void showAnimationOnBuy();
    void endBuyAnimation();
    std::string translate(std::string_view key) const { return needs_.texts.translate(key); }
    void playSound(std::string_view id) const;
    GameScene* currentScene() const { return needs_.hooks.scene ? needs_.hooks.scene() : nullptr; }

    ClosetNeeds needs_;
    GameScene* actualScene_ = nullptr;
    std::vector<ClosetProduct> productList_;
    int actual_ = 1;
    ClosetState state_ = ClosetState::Closed;
    // The ring's speed outlives every opening: only the first opening of a run starts with a swirl.
    double speed_ = kFirstSpeed;
    double targetSpeed_ = kRestSpeed;
    engine::FrameListener frames_;
};

} // namespace game

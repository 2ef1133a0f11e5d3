// The one controller of the player's pet. It decides the life stage, builds and releases the one view of
// that stage, derives the moods from the five needs, keeps the state flags that the views read and write,
// and puts the pet's reactions (patting, falling asleep, waking, opening the mouth for food, the sponge) in a
// queue that moves on only while no animation owns the pet. Touches on the pet, feeding, cleaning,
// sleeping, dressing and the small pictures of pets for other screens go through it too.
//
// Scenes build and release the pet only through `createView` and `cleanView`; between the two, `view` is
// the pet on screen, placed by the scene that built it.
#pragma once

#include "engine/display/Group.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/data/Catalog.h"
#include "game/gui/CustomFramework.h"
#include "game/pet/PetArt.h"
#include "game/pet/PlayerStageView.h"
#include "game/pet/Stage.h"
#include "game/services/GameHooks.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace game {

class DatabaseManager;
class ItemController;
class PlayerEggView;
class PooClass;
class StatsController;

/// What the queue runs, one at a time, when the pet is free.
enum class PetAction { openMouth, patting, sleep, wakeup, clean };

/// How a friend's pet looks at someone: as it is, or cross.
enum class AvatarMood { none, angry, serious };

/// A small picture of a kid for other screens, dressable like the kid itself.
class AvatarBody : public engine::Group, public DressableBody {
public:
    using Group::Group;
};

/// Builds the view of a stage; the views of the baby, the toddler and the kid are plugged in this way.
using StageViewMaker = std::function<std::unique_ptr<PlayerStageView>(engine::Runtime&, PetArt&)>;
/// Builds the kid's body for an avatar in the pose of a mood.
using KidAvatarMaker = std::function<std::unique_ptr<AvatarBody>(engine::Runtime&, PetArt&, AvatarMood)>;

template <typename View>
StageViewMaker makeStageView() {
    return [](engine::Runtime& runtime, PetArt& art) { return std::make_unique<View>(runtime, art); };
}

class PlayerController : public engine::Owner {
public:
    PlayerController(engine::Runtime& runtime, GlobalData& data, DatabaseManager& database,
                     ItemController& items, PetArt& art, const CustomFramework& screen, PooClass& poo,
                     GameHooks hooks);
    ~PlayerController() override;

    /// Plugs in the view of the baby, the toddler or the kid. A stage without one cannot be built.
    void setStageView(Stage stage, StageViewMaker make);
    void setKidAvatar(KidAvatarMaker make);

    // The view and its stage.
    engine::Handle<engine::Group> view;
    /// The scene that was current when the view was built; it hears the rewards of cleaning.
    GameScene* actualScene = nullptr;
    Stage age = Stage::Egg;
    /// Breathing frames left until the next idle action.
    int actionCounter = 100;

    // Moods, recomputed by checkStats.
    bool isSick = false;
    bool isHungry = false;
    bool isTired = false;
    bool isSad = false;
    bool isLonely = false;
    bool isDisregarded = false;
    bool isSuperHappy = false;
    bool isFullOfFood = false;

    // State shared with the views.
    bool isBreathing = false;
    /// An animation owns the pet; the queue waits.
    bool isAnimating = false;
    bool isEating = false;
    /// `eat` refuses: set by the fart, roll and jump animations.
    bool avoidEat = false;
    bool isJumping = false;
    bool isScreaming = false;
    bool isShopping = false;
    /// Touches on the pet are ignored.
    bool isSleeping = false;
    bool isPatting = false;
    bool isCleaning = false;
    bool isMiniGame = false;
    /// The stored dirt as it was when the view was built.
    int isDirty = 0;
    engine::TimerHandle createHeartsTimer;
    /// Which scrub sound plays next.
    int spongeNum = 1;

    /// The stage view now shown, or none (also while the egg is shown).
    PlayerStageView* stageView() const;
    PlayerEggView* eggView() const;
    /// The scene now current, or none.
    GameScene* currentScene() const { return hooks_.scene ? hooks_.scene() : nullptr; }

    // Building and releasing.

    /// Builds the view of the current stage, or of `forcedAge`, in the current scene's view; the scene
    /// places it. An existing view is released first. A stage whose view is not plugged in throws.
    engine::Group& createView(bool isMiniGame = false, std::optional<Stage> forcedAge = std::nullopt);
    /// Releases the view and everything that runs on it; with no view it still clears the queue and
    /// the timers. The patting, cleaning and shopping states end with the view.
    void cleanView();
    /// The player's own pet: "kid", "toddler" or "baby" once that stage was staged, else "egg".
    Stage getAge() const;
    void setStatsController(StatsController& stats);
    /// The home has shown: the view starts, shows its face, and poo may come.
    void gameStarted();

    // Moods and the queue.

    void checkStats();
    void addActionToQueue(PetAction action);
    void removeActionFromQueue(PetAction action);
    void removeAllActionsFromQueue();
    /// Runs the head of the queue when the pet neither eats nor animates, and says whether it did. With
    /// nothing to run and `refreshFaceWhenIdle`, the face is refreshed (outside minigames).
    bool checkActionQueue(bool refreshFaceWhenIdle = false);
    const std::deque<PetAction>& actionQueue() const { return actionQueue_; }
    /// The countdown becomes a random 500 to 1000 frames.
    void resetActionCounter();
    /// The touch handler on the view's touch area.
    bool onPlayerTouch(engine::Node& detector, const engine::Touch& touch);

    // Care.

    void startPatting();
    void endPatting();
    void createFloatingHearts();
    /// Whether the pet wants food now: not when it is full.
    bool checkIfWantsFood();
    /// Food came near: the mouth opens, or opens later when the pet is busy.
    void isAboutToEat();
    /// Takes a meal; false when the pet already eats or may not now.
    bool eat();
    /// Chewing is over: dirt, a fart or a poo may follow.
    void endedEat();
    /// The food went away after the mouth opened.
    void didNotEat();
    void showNotHungryAnimation();
    void spawnPoo();
    /// The light moved: 1 on (awake), 0 off (asleep); `instant` when the home shows the stored position.
    void setSleeping(int lightPos, bool instant);
    /// The sponge moved to (x, y) in the sponge layer's coordinates, on the `movingCount`-th move.
    void startUsingSponge(float x, float y, int movingCount);
    void endUsingSponge();
    void startCleaning();
    void setDirty();
    void dirtyClean();
    void dissolveDirtyIn(float amount);
    void cleanDirtyInView();

    // Looks.

    /// The kid tries on `product`, or wears its equipment again without one; nothing for other stages.
    void applyPersonalization(const std::optional<CatalogRow>& product = std::nullopt);
    void applyBodyColorToGroup(const ProductColor& color, DressableBody& body, bool full);
    void applyPartPersonalizationToGroup(const std::optional<CatalogRow>& product, EquipSlot part,
                                         DressableBody& body);
    void loadPlushImage();
    void updateShadowColor();
    /// A small pet for other screens; the caller places and frees it.
    std::unique_ptr<engine::Group> createAvatar(Stage age, const EquipRow& equip, AvatarMood mood);
    void showSmokeAndChangeSize();
    void showFinishMiniGameAnimation();

private:
    void runAction(PetAction action);
    void addSmokeGroup(engine::Group& parent, float height);
    void cleaningRuntime();
    void createBubble();
    void storeDirty(bool dirty);
    int randomInt(int low, int high);

    GlobalData& data_;
    DatabaseManager& database_;
    ItemController& items_;
    PetArt& art_;
    const CustomFramework& screen_;
    PooClass& pooService_;
    GameHooks hooks_;
    StatsController* stats_ = nullptr;
    PooClass* poo_ = nullptr;
    std::map<Stage, StageViewMaker> makers_;
    KidAvatarMaker kidAvatar_;
    std::deque<PetAction> actionQueue_;
    engine::TimerHandle pooTimer_;
    engine::FrameListener cleaning_;
};

} // namespace game

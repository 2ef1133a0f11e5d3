// The poo the pet leaves on the floor of the home: at most four, each on a fixed spot around the pet and
// remembered in the `stats` row, so the floor looks the same when the game comes back. Each poo is a small
// creature with one eye that blinks, looks about, dances, shuts its eye while the light is off, and
// vanishes in a puff of dust when tapped, which pays 4 coins.
//
// The home owns the poo layer: it makes it when it is created, fills it from the stored flags each time it
// is shown, wakes the poos and sends them to sleep with the light, and empties it when it is hidden.
#pragma once

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/GlobalData.h"
#include "game/gui/CustomFramework.h"
#include "game/services/GameHooks.h"

#include <array>
#include <optional>
#include <vector>

namespace game {

class DatabaseManager;
class PetArt;
class PooClass;

/// One poo on the floor. Its origin is its foot point.
class Poo : public engine::Group {
public:
    Poo(engine::Runtime& runtime, PooClass& layer, PetArt& art, int pos);

    /// Its spot, 1 to 4.
    int pos;
    /// Tapped or cleaned: it takes no more steps or looks.
    bool isDestroyed = false;
    /// The light is off.
    bool isSleeping = false;

    engine::Group& shitGroup;
    engine::Image& shit;
    engine::Group& eyeGroup;
    engine::Image& socket;
    engine::Image& eye;
    engine::Image& dust;

    /// Arms the first idle step and the first blink.
    void init();
    /// One idle step, drawn from 1 to 100 unless `forced`.
    void update(std::optional<int> forced = std::nullopt);
    /// The pupil glides towards (x, y) of the layer.
    void lookAt(float x, float y);
    void blink();
    void sleep();
    void awake();
    void dance();
    /// Gone with its dust: the flag is cleared and the mission hears of it.
    void destroy();
    /// Gone from the screen, everything it ran stopped; the flag stays.
    void clean();

private:
    bool onTapped();
    void cancelSteps();
    void lookAtMiddle();

    PooClass& layer_;
    engine::TimerHandle idleTimer_;
    engine::TimerHandle blinkTimer_;
    engine::TimerHandle danceTimer_;
    engine::TimerHandle danceTimerEnd_;
    std::array<engine::TweenHandle, 4> stepTweens_;
    engine::TweenHandle lookTween_;
    engine::TweenHandle blinkTransition1_;
    engine::TweenHandle blinkTransition2_;
};

class PooClass {
public:
    static constexpr int kSpots = 4;
    static constexpr int kCoins = 4;
    /// The spots as offsets from the middle of the screen; the pet stands 82 below the middle.
    static constexpr std::array<engine::Point, kSpots> kSpotOffsets{
        {{-116, 96}, {-14, 140}, {66, 124}, {134, 136}}};

    PooClass(engine::Runtime& runtime, GlobalData& data, DatabaseManager& database, PetArt& art,
             const CustomFramework& screen, GameHooks hooks);

    /// A new, empty layer in `parent`, in place of the last one.
    engine::Group& createView(engine::Group& parent);
    engine::Group* view() const { return view_.get(); }
    /// Makes a poo on `spot`, or on a free one (stored) when none is given; with `fromLoad` it comes
    /// silently and is not stored again. Nothing on spot 0 or with four poos out.
    Poo* newPoo(std::optional<int> spot = std::nullopt, bool fromLoad = false);
    /// One poo for each stored flag.
    void loadPoos();
    void awakeInstances();
    void sleepInstances();
    /// The lowest spot no poo holds, or a random one on an empty floor.
    int findFreePositionNum();
    /// Removes every poo; their flags stay.
    void cleanView();
    /// The poos of the layer, bottom first.
    std::vector<Poo*> poos() const;

private:
    friend class Poo;
    void storeFlag(int spot, bool set);
    void pay(Poo& poo);
    void cleanedPoo();
    engine::Point middle() const { return {screen_.middleX, screen_.middleY}; }

    engine::Runtime& runtime_;
    GlobalData& data_;
    DatabaseManager& database_;
    PetArt& art_;
    const CustomFramework& screen_;
    GameHooks hooks_;
    engine::Handle<engine::Group> view_;
};

} // namespace game

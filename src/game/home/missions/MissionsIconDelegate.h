// The missions icon on the home's lower bar: it shows whether a reward waits to be collected, whether
// missions are under way or whether there are none, and opens the missions board when tapped. A waiting
// reward turns two shines behind the picture and, every twenty seconds, pops and shakes the icon.
#pragma once

#include "engine/display/Shapes.h"
#include "engine/motion/Timers.h"
#include "game/core/ClassManager.h"
#include "game/gui/kit/KitButton.h"
#include "game/services/MissionsManager.h"

namespace game {

class MissionsIconDelegate : public KitButton, public MissionsIconView {
public:
    /// The rest between two calls for attention, and how long one lasts.
    static constexpr engine::Duration kRest = std::chrono::milliseconds(19000);
    static constexpr engine::Duration kCycle = std::chrono::milliseconds(20000);

    MissionsIconDelegate(engine::Runtime& runtime, ClassManager& classes);
    /// What the service builds icons with.
    static MissionsIconView& newView(ClassManager& classes, engine::Group& parent);

    void update(bool anyFinished, bool anyActive) override;
    void startAnimation();
    void stopAnimation() override;
    void clean() override;
    engine::Node& node() override { return *this; }

    engine::Group& shineGroup;
    engine::Image& shine1;
    engine::Image& shine2;
    engine::Group& icon;
    engine::Image& noMissions;
    engine::Image& hasMissions;
    engine::Image& completedMissions;

private:
    void attentionCycle();
    void wiggleIcon();
    void cancelCycle();

    engine::TweenHandle scaleTweener, rotTweener, resetPosTweener;
    engine::TimerHandle timer1, timer2;
    engine::FrameListener turning_;
};

} // namespace game

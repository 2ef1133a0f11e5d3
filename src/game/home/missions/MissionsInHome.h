// The missions as the home scene sees them: the service's data and its icon on the lower bar.
#pragma once

#include "game/home/HomeWidgets.h"
#include "game/services/MissionsManager.h"

namespace game {

class MissionsInHome : public HomeMissions {
public:
    explicit MissionsInHome(MissionsManager& missions) : missions_(missions) {}

    void loadDatabaseData() override { missions_.loadDatabaseData(); }
    void getActiveMissions() override { missions_.getActiveMissions(); }
    void createIcon(engine::Group& parent) override { missions_.createIcon(parent); }
    void stopIconAnimation() override {
        if (auto* icon = missions_.view())
            icon->stopAnimation();
    }
    void cleanIcon() override { missions_.cleanIcon(); }

private:
    MissionsManager& missions_;
};

} // namespace game

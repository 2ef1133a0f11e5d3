// A player action that writes several rows (pay and receive, eat and gain, collect and close) lands whole
// or not at all: one transaction, with the shared record put back and nothing told when it fails. What the
// action tells the scene and the bus waits until it has landed.
#pragma once

#include "game/core/GlobalData.h"
#include "game/data/DatabaseManager.h"

#include <functional>
#include <vector>

namespace game {

class PlayerAction {
public:
    PlayerAction(DatabaseManager& database, GlobalData& data) : database_(database), data_(data) {}

    /// Runs `work` as one action; actions inside it become part of it. False when any write failed.
    bool run(const std::function<void()>& work);
    /// Runs `call` now, or when the action under way has landed; never when it failed.
    void tell(std::function<void()> call);
    bool underWay() const { return depth_ > 0; }

private:
    DatabaseManager& database_;
    GlobalData& data_;
    int depth_ = 0;
    std::vector<std::function<void()>> pending_;
};

} // namespace game

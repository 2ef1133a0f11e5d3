#include "game/services/PlayerAction.h"

namespace game {

bool PlayerAction::run(const std::function<void()>& work) {
    const GlobalData before = data_;
    ++depth_;
    bool landed = false;
    try {
        landed = database_.atomically(work);
    } catch (...) {
        --depth_;
        data_ = before;
        pending_.clear();
        throw;
    }
    --depth_;
    if (!landed) {
        data_ = before;
        // An outer action fails with this one, so whatever it waited to tell is void as well.
        pending_.clear();
        return false;
    }
    if (depth_ == 0) {
        auto calls = std::move(pending_);
        pending_.clear();
        for (auto& call : calls)
            call();
    }
    return true;
}

void PlayerAction::tell(std::function<void()> call) {
    if (depth_ > 0)
        pending_.push_back(std::move(call));
    else
        call();
}

} // namespace game

// What the VIP offer opens on. The ads manager asks for it and the offer's window reads it, so the one
// struct is shared below both.
#pragma once

namespace game {

/// The params of `showVIP`: whether a video can be shown with the offer. A forced offer has no close
/// button: the window offers its own way out.
struct ShowVipParams {
    bool isForced = false;
};

} // namespace game

#include "engine/display/DrawList.h"

namespace engine {

void DrawList::pushClip(const std::array<Point, 4>& box) {
    Clip clip;
    if (currentClip_ >= 0)
        clip.boxes = clips_[currentClip_].boxes;
    clip.boxes.push_back(box);
    clipStack_.push_back(currentClip_);
    currentClip_ = int(clips_.size());
    clips_.push_back(std::move(clip));
}

void DrawList::popClip() {
    if (clipStack_.empty())
        return;
    currentClip_ = clipStack_.back();
    clipStack_.pop_back();
}

void DrawList::clear() {
    quads_.clear();
    clips_.clear();
    clipStack_.clear();
    currentClip_ = -1;
}

} // namespace engine

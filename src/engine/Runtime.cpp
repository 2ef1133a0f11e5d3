#include "engine/Runtime.h"

namespace engine {

Runtime::Runtime(const Platform& platform, std::uint32_t seed)
    : platform_(platform), random_(seed), root_(std::make_unique<Group>(*this)) {
    sceneStage_ = &root_->add<Group>();
    scenes_ = std::make_unique<SceneManager>(*this, *sceneStage_);
    input_ = std::make_unique<Input>(*root_);
}

Runtime::~Runtime() {
    // Scenes and nodes go while the timers, tweens and bus they reach are still here.
    input_.reset();
    scenes_.reset();
    root_.reset();
    graveyard_.clear();
}

void Runtime::clearStage() {
    scenes_.reset();
    scenes_ = std::make_unique<SceneManager>(*this, *sceneStage_);
    sceneStage_->removeChildren();
    for (int i = root_->numChildren() - 1; i >= 0; --i)
        if (&root_->child(i) != sceneStage_)
            root_->child(i).removeSelf();
    graveyard_.clear();
}

int Runtime::randomInt(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Runtime::step() {
    ++steps_;
    time_ = kStep * double(steps_);
    timers_.beginStep(time_);
    tweens_.beginStep(time_);
    input_->step(time_);
    platform_.http.poll();
    platform_.audio.poll();
    timers_.step(time_);
    tweens_.step(time_);
    // Freeing a node never buries another, but a swap keeps that safe if it ever did.
    std::vector<std::unique_ptr<Node>> freed;
    freed.swap(graveyard_);
    freed.clear();
}

const DrawList& Runtime::drawFrame() {
    frame_.clear(Box{0, 0, stageSize_.width, stageSize_.height});
    root_->draw(frame_, Transform{}, 1);
    return frame_;
}

LiveCounts Runtime::counts() const {
    return {nodeCount_, timers_.count(), tweens_.count(), events_.count() + timers_.frameListenerCount()};
}

void Runtime::bury(std::unique_ptr<Node> node) {
    if (node)
        graveyard_.push_back(std::move(node));
}

} // namespace engine

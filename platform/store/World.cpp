/*
 * Builds and queries one node of the progression tree. adopt(), addScore() and setGate() start
 * with requireUnattached(), so they work only until a store claims the node; store(), in contrast,
 * throws until then.
 */
#include "platform/store/World.h"

#include "platform/store/ProgressStore.h"

namespace Platform::Store {

World::World(std::string identifier) : identifier_(std::move(identifier)) {
    if (identifier_.empty()) {
        throw ArgumentException("World: a world needs an identifier");
    }
}

void World::adopt(std::unique_ptr<World> child) {
    requireUnattached();
    // The parent link is a plain pointer; ownership runs downwards through worlds_.
    child->parent_ = this;
    worlds_.push_back(std::move(child));
}

Score& World::addScore(std::unique_ptr<Score> score) {
    requireUnattached();
    if (!score) {
        throw ArgumentException(identifier_ + ": cannot add a missing score");
    }
    scores_.push_back(std::move(score));
    return *scores_.back();
}

Score* World::findScore(const std::string& identifier) const {
    // Adding does not check for duplicate identifiers, so the first match in order wins.
    for (const auto& score : scores_) {
        if (score->identifier() == identifier) {
            return score.get();
        }
    }
    return nullptr;
}

void World::setGate(std::unique_ptr<WorldCompletionGate> gate) {
    requireUnattached();
    gate_ = std::move(gate);
}

bool World::canStart() const {
    // Without a gate a world can start; a closed gate is overruled only by the store.
    return !gate_ || gate_->isOpen() || (store_ && store_->everyGateOpen());
}

ProgressStore& World::store() const {
    if (!store_) {
        throw InvalidOperationException(identifier_ + ": the world is not part of an initialised store");
    }
    return *store_;
}

void World::requireUnattached() const {
    if (store_) {
        throw InvalidOperationException(identifier_ + ": the tree is fixed once it is in a store");
    }
}

} // namespace Platform::Store

#pragma once

#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// A piece picked up once: collect() marks it and tells the listeners; a second call does nothing.
class Collectable : public LevelElement {
public:
    std::unique_ptr<Platform::SceneEvent<>> onCollected;
    bool collected = false;

    static void describe(Platform::Serialization::TypeBuilder<Collectable>& type);

    Platform::SceneEvent<>& OnCollected() { return Platform::createdOnFirstUse(onCollected); }
    bool Collected() const { return collected; }
    void setCollected(bool value) { collected = value; }
    void collect() {
        if (!collected) {
            collected = true;
            OnCollected().invoke();
        }
    }
};

} // namespace Tessaro::Game

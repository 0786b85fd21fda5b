/*
 * Gives shooters a fixed shooting sequence and leaves the launch itself to subclasses.
 */
#pragma once

#include "elements/IShooter.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tessaro::Game {

// A shooter facet of a piece: each shot is doShoot, then OnShoot.
template <class TLevelElement>
class Shooter : public LevelElementAdapter<TLevelElement>, public IShooter {
public:
    // May be null until OnShoot() first creates it, so use that accessor to reach the event.
    std::unique_ptr<Platform::SceneEvent<>> onShoot;

    static void describe(Platform::Serialization::TypeBuilder<Shooter>& type) {
        type.abstractType().field("onShoot", &Shooter::onShoot);
    }

    Platform::SceneEvent<>& OnShoot() override { return Platform::createdOnFirstUse(onShoot); }
    void shoot(const glm::vec3& direction, float velocity) override {
        // Runs first so that listeners see the finished shot; if it throws, OnShoot is not raised.
        doShoot(direction, velocity);
        OnShoot().invoke();
    }

protected:
    virtual void doShoot(const glm::vec3& direction, float velocity) = 0;
};

} // namespace Tessaro::Game

#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/Boxes.h"
#include "support/EngineTest.h"

#include <glm/glm.hpp>

#include <string>

namespace PhysicsTesting {

// An engine with a physics world and helpers for blocks and bodies. One frame of 0.02 s is one step.
class PhysicsTest : public TestSupport::EngineTest {
protected:
    Platform::PhysicsWorld& world = engine.addSystem<Platform::PhysicsWorld>();

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            frame(0.02f);
        }
    }

    Platform::Collider& block(const glm::vec3& center, const glm::vec3& size = glm::vec3(1.0f),
                              const std::string& name = "block") {
        return TestSupport::box(engine, name, center, {.size = size});
    }

    Platform::RigidBody& body(const glm::vec3& center, const glm::vec3& size = glm::vec3(1.0f),
                              const std::string& name = "body") {
        return TestSupport::bodyBox(engine, name, center, {.size = size});
    }

    // A floor of unit blocks with its top at y = 0, covering x and z from min (inclusive) to max.
    void floor(int minX, int maxX, int minZ, int maxZ) {
        for (int x = minX; x < maxX; ++x) {
            for (int z = minZ; z < maxZ; ++z) {
                block({x + 0.5f, -0.5f, z + 0.5f}, glm::vec3(1.0f), "floor");
            }
        }
    }

    static Platform::Collider& colliderOf(Platform::Component& component) {
        return *component.sceneObject().getComponent<Platform::Collider>();
    }
};

} // namespace PhysicsTesting

#pragma once

#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineTest.h"

#include <glm/glm.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace PhysicsTesting {

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) { Platform::Log::addSink(sink_); }
    ~LogLines() { Platform::Log::removeSink(sink_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines() const { return sink_->last_formatted(); }
    bool any(const std::string& part) const {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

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
        Platform::SceneObject& made = object(name);
        made.transform().setPosition(center);
        auto& collider = made.addComponent<Platform::Collider>();
        collider.setSize(size);
        return collider;
    }

    Platform::RigidBody& body(const glm::vec3& center, const glm::vec3& size = glm::vec3(1.0f),
                              const std::string& name = "body") {
        Platform::Collider& collider = block(center, size, name);
        return collider.sceneObject().addComponent<Platform::RigidBody>();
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

#pragma once

#include "elements/TwoSidedRotationDoor.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "scripting/animation/FloatAnimation.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A door made in code on `root`: wings at x = ±0.5 turning 0 → 90 degrees linearly in `time`
// seconds, started in `initial`. Components added after it (adapters) go on before the first frame.
inline Tessaro::Game::TwoSidedRotationDoor& addRotationDoor(Platform::SceneObject& root, Tessaro::DoorStates initial,
                                                            float time = 0.5f) {
    auto& door = root.addComponent<Tessaro::Game::TwoSidedRotationDoor>();
    door.initialState = initial;
    door.yRotationRightDoorOpen = Tessaro::Animation::FloatAnimation::linear(0.0f, 90.0f, time);
    Platform::SceneObject& right = root.createChild("right wing");
    right.transform().setLocalPosition({0.5f, 0, 0});
    Platform::SceneObject& left = root.createChild("left wing");
    left.transform().setLocalPosition({-0.5f, 0, 0});
    door.rightDoor = right;
    door.leftDoor = left;
    return door;
}

// The door's events by name, in the order they came, with the game time of each.
class DoorEvents {
public:
    void watch(Tessaro::IDoor& door, Platform::Engine& engine) {
        const auto note = [this, &engine](const char* name) {
            return [this, &engine, name] {
                names.emplace_back(name);
                times.push_back(engine.time().time());
            };
        };
        connections_ += door.OnStartOpening().addListener(note("startOpening"));
        connections_ += door.OnOpened().addListener(note("opened"));
        connections_ += door.OnStartClosing().addListener(note("startClosing"));
        connections_ += door.OnClosed().addListener(note("closed"));
    }
    std::vector<std::string> take() {
        times.clear();
        return std::exchange(names, {});
    }
    // Game time of the n-th event of that name (from 0); -1 when there is none.
    double timeOf(const std::string& name, int n = 0) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name && n-- == 0) {
                return times[i];
            }
        }
        return -1.0;
    }

    std::vector<std::string> names;
    std::vector<double> times;

private:
    Platform::Connections connections_;
};

// The wing stands at that yaw (degrees): a frame of any motion here turns it by degrees, so a
// thousandth of one tells the end pose from the last frame before it.
inline bool wingAt(const Platform::SceneObject& wing, float yaw) {
    const glm::vec3 expected = Platform::Transform::fromEuler({0.0f, yaw, 0.0f}) * glm::vec3(1, 0, 0);
    return glm::length(wing.transform().localRotation() * glm::vec3(1, 0, 0) - expected) < 2e-5f;
}

} // namespace TestSupport

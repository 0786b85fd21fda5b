#pragma once

#include "elements/EventLog.h"
#include "elements/TwoSidedRotationDoor.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "scripting/animation/FloatAnimation.h"

#include <glm/glm.hpp>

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

// Logs the door's four events as startOpening, opened, startClosing and closed.
inline void watchDoor(EventLog& log, Tessaro::IDoor& door) {
    log.connect(door.OnStartOpening(), "startOpening");
    log.connect(door.OnOpened(), "opened");
    log.connect(door.OnStartClosing(), "startClosing");
    log.connect(door.OnClosed(), "closed");
}

// The wing stands at that yaw (degrees): a frame of any motion here turns it by degrees, so a
// thousandth of one tells the end pose from the last frame before it.
inline bool wingAt(const Platform::SceneObject& wing, float yaw) {
    const glm::vec3 expected = Platform::Transform::fromEuler({0.0f, yaw, 0.0f}) * glm::vec3(1, 0, 0);
    return glm::length(wing.transform().localRotation() * glm::vec3(1, 0, 0) - expected) < 2e-5f;
}

} // namespace TestSupport

#pragma once

#include "elements/ElevatorBase.h"
#include "elements/EventLog.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace TestSupport {

// An elevator piece of kind T made in code on a new object whose origin is the top of its unit
// block: a kinematic body, the block's collider under the origin and a trigger volume on top.
// configure runs before any hook, so it may set fields and add components (an interactor, a move
// controller).
template <class T>
T& addElevator(Platform::Engine& engine, glm::vec3 top, const std::function<void(T&)>& configure = {},
               const std::string& name = "elevator") {
    Platform::SceneObject& made = engine.createObject(name);
    made.setActive(false);
    made.transform().setPosition(top);
    Platform::RigidBody& body = made.addComponent<Platform::RigidBody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    made.addComponent<Platform::Collider>().setCenter({0, -0.5f, 0});
    Platform::SceneObject& trigger = made.createChild(name + " trigger");
    trigger.transform().setLocalPosition({0, 0.25f, 0});
    Platform::Collider& volume = trigger.addComponent<Platform::Collider>();
    volume.setTrigger(true);
    volume.setSize({0.8f, 0.5f, 0.8f});
    T& element = made.addComponent<T>();
    if (configure) {
        configure(element);
    }
    made.setActive(true);
    return element;
}

// Logs the elevator's four events as raiseStart, raised, sinkStart and sunken.
inline void watchElevator(EventLog& log, Tessaro::Game::ElevatorBase& elevator) {
    log.connect(elevator.OnRaiseStart(), "raiseStart");
    log.connect(elevator.OnRaised(), "raised");
    log.connect(elevator.OnSinkStart(), "sinkStart");
    log.connect(elevator.OnSunken(), "sunken");
}

} // namespace TestSupport

#pragma once

#include "elements/ShippedLevelFixture.h"
#include "player/move/RigidbodyMoveController.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>

namespace TestSupport {

// A shipped level with the character in it: where its feet are, putting it somewhere, letting it
// run, and finding the level's pieces by name.
class CharacterLevelTest : public ShippedLevelTest {
protected:
    using ShippedLevelTest::ShippedLevelTest;

    glm::vec3 feet() { return player()->transform().position() - glm::vec3(0, 0.5f, 0); }
    void placePlayer(glm::vec3 feetAt) {
        player()->moveController->Rigidbody()->setPosition(feetAt + glm::vec3(0, 0.5f, 0));
        frames(3, 0.02f);
    }
    // Runs until the character stands still again, or has fallen a long way.
    void run(glm::vec3 direction) {
        player()->startWalk(direction);
        for (int i = 0; i < 300 && (player()->isWalking() || !player()->canStartRun()) && feet().y > -3.0f; ++i) {
            frame();
        }
    }
    // The piece of type T whose object has that name.
    template <class T>
    T& piece(const std::string& name) {
        for (T* found : engine.findObjectsOfType<T>()) {
            if (found->sceneObject().name() == name) {
                return *found;
            }
        }
        throw std::runtime_error("no piece named " + name);
    }
};

} // namespace TestSupport

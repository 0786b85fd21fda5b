#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "player/move/AbstractMoveController.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Tessaro::Move {

// Drives a move controller round a list of moves for ever (patrolling platforms, bobbing
// decorations), each an eased move followed by a wait of its time.
class TargetMover : public BehaviourBase {
public:
    struct TargetMove {
        glm::vec3 target{0.0f};
        float moveTime = 0.0f; // seconds
        bool isDelta = false;  // target is an offset from where the move begins

        static void describe(Platform::Serialization::TypeBuilder<TargetMove>& type);
    };

    Platform::Ref<AbstractMoveController> moveController;
    std::unique_ptr<std::vector<TargetMove>> moves;

    static void describe(Platform::Serialization::TypeBuilder<TargetMover>& type);

    std::vector<TargetMove>& getMoves() { return Platform::createdOnFirstUse(moves); }
    void startMovement();
    // Also stops the controller, so an eased move halts where it is.
    void stopMovement();

private:
    Platform::Routine cycle();
};

} // namespace Tessaro::Move

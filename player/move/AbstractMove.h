#pragma once

#include "library/engine/Dimensions.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Tessaro::Move {

// One step of a move sequence, stored in scene data (an elevator's stops, say).
class AbstractMove {
public:
    virtual ~AbstractMove() = default;
    float speed = 1.0f; // units per second

    static void describe(Platform::Serialization::TypeBuilder<AbstractMove>& type);

    float Speed() const { return speed; }
    virtual glm::vec3 getTargetPosition(const glm::vec3& startPosition) const = 0;
};

// To a fixed position, wherever it starts.
class FixedMove : public AbstractMove {
public:
    glm::vec3 targetPosition{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<FixedMove>& type);

    FixedMove() = default;
    FixedMove(glm::vec3 target, float moveSpeed) : targetPosition(target) { speed = moveSpeed; }
    glm::vec3 TargetPosition() const { return targetPosition; }
    glm::vec3 getTargetPosition(const glm::vec3&) const override { return targetPosition; }
};

// By a fixed offset from where it starts.
class DeltaMove : public AbstractMove {
public:
    glm::vec3 delta{0.0f};

    static void describe(Platform::Serialization::TypeBuilder<DeltaMove>& type);

    DeltaMove() = default;
    DeltaMove(glm::vec3 moveDelta, float moveSpeed) : delta(moveDelta) { speed = moveSpeed; }
    // delta = direction / |direction| × length; a zero direction gives a non-finite delta.
    DeltaMove(glm::vec3 direction, float length, float moveSpeed) : delta(direction / glm::length(direction) * length) {
        speed = moveSpeed;
    }
    DeltaMove(Varnel::Engine::Dimensions dimension, float length, float moveSpeed)
        : delta(Varnel::Engine::DimensionsExtension::getUnitVector3(dimension, true) * length) {
        speed = moveSpeed;
    }
    glm::vec3 Delta() const { return delta; }
    DeltaMove Negated() const { return DeltaMove(-delta, speed); }
    glm::vec3 getTargetPosition(const glm::vec3& startPosition) const override { return startPosition + delta; }
};

} // namespace Tessaro::Move

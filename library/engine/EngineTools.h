#pragma once

#include "library/engine/Dimensions.h"
#include "platform/Bounds.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <vector>

namespace Varnel::Engine {

class EngineTools {
public:
    EngineTools() = delete;

    // Class-wide values, fixed on first use.
    static float MIN_VECTOR_ANGLE();
    // Three uniform numbers in [0, 1) drawn once from the shared random generator.
    static const glm::vec3& randomVector3();
    static const glm::vec3& infinityVector3();
    static const glm::vec3& negativeInfinityVector3();

    // Each direct child followed, when recursive, by that child's own full list: every
    // descendant, inner nodes included, depth first. Empty for a missing object.
    static std::vector<Platform::SceneObject*> getChildren(const Platform::SceneObject* sceneObject,
                                                           bool recursive = true);
    // recursive: every T on the object and its active descendants; otherwise the first T of each
    // direct child that has one.
    template <class T>
    static std::vector<T*> getComponentsInChildren(const Platform::SceneObject& sceneObject, bool recursive = true) {
        if (recursive) {
            return sceneObject.getComponentsInChildren<T>();
        }
        std::vector<T*> found;
        for (const auto& child : sceneObject.children()) {
            if (T* first = child->getComponent<T>()) {
                found.push_back(first);
            }
        }
        return found;
    }

    // Over world boxes.
    static glm::vec3 getOverallMaxPosition(const std::vector<Platform::Bounds>& boxes, Dimensions dimension);
    static glm::vec3 getOverallMinPosition(const std::vector<Platform::Bounds>& boxes, Dimensions dimension);
    static glm::vec3 getOverallCenterPosition(const std::vector<Platform::Bounds>& boxes);

    // The unsigned angle between two vectors in degrees, 0 when either has no length. atan2 of the
    // cross product's length and the dot product is exact at right angles and on the diagonals,
    // where acos of the normalised dot product is not. It works in the vectors' own precision.
    template <class T, glm::qualifier Q>
    static T angleBetween(const glm::vec<3, T, Q>& a, const glm::vec<3, T, Q>& b) {
        if (glm::length(a) * glm::length(b) == 0) {
            return 0;
        }
        return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
    }
    // Snaps a horizontal direction to ±X or ±Z by its angle to +X (45° still counts as X, 135°
    // as −X); a vector with a component that is not a number gives zero.
    static glm::vec3 getOneComponentXZVector(const glm::vec3& v);
    static glm::vec2 getOneComponentXYVector(const glm::vec2& v);
    static glm::vec3 getUnitVector(const glm::vec3& v) { return v / glm::length(v); }
    static glm::vec3 getAveragePosition(const std::vector<glm::vec3>& points);
    static glm::vec3 getRotatedVectorAbs(const glm::vec3& v, const glm::quat& rotation) {
        return glm::abs(rotation * v);
    }
    static bool isInside(const glm::vec3& center, const glm::vec3& size, const glm::vec3& point, bool ignoreX,
                         bool ignoreY, bool ignoreZ);
    static bool isInsideTransform(const Platform::Transform& transform, const glm::vec3& point, bool useGlobalValues,
                                  bool ignoreX, bool ignoreY, bool ignoreZ);
    static bool isInBounds(const Platform::Bounds& box, const glm::vec3& point, Dimensions dimension);
    static bool isInBounds(const Platform::Bounds& box, const glm::vec3& point,
                           const std::vector<Dimensions>& dimensions);
    static bool isOutsideBounds(const Platform::Bounds& box, const glm::vec3& point, Dimensions dimension);
    static bool isOutsideBounds(const Platform::Bounds& box, const glm::vec3& point,
                                const std::vector<Dimensions>& dimensions);

    // Runs the action after delay seconds of game time on a routine of the component (which dies
    // with it); with no delay at once, before returning.
    static Platform::RoutineHandle executeAfter(Platform::Component& component, std::function<void()> action,
                                                float delay);
    // Runs the action once, as soon as the predicate holds, checking once per frame.
    static Platform::RoutineHandle executeWhen(Platform::Component& component, std::function<void()> action,
                                               std::function<bool()> predicate);
};

} // namespace Varnel::Engine

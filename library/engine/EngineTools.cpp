/*
 * Gathers the geometry, hierarchy and timing helpers used by the engine layer. The box and bounds
 * methods turn a Dimensions value into a vector index through axisOf and throw an argument error
 * when there is no such index. The snapping methods decide by the angle that angleBetween measures
 * from +X. Deferred actions become coroutines started on the given component, except when there is
 * no delay to wait for. Apart from a few values fixed on first use, nothing is kept between calls.
 */
#include "library/engine/EngineTools.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <cmath>
#include <limits>

namespace Varnel::Engine {

namespace {

// Without a box the extreme searches would return their infinite starting vector, and the centre
// would be divided by zero.
void requireBoxes(const std::vector<Platform::Bounds>& boxes, const char* message) {
    if (boxes.empty()) {
        throw Platform::ArgumentException(message);
    }
}

// The result indexes a glm vector. NONE, W and ALL have no single axis and give -1, so callers
// must test for a negative result before indexing.
int axisOf(Dimensions dimension) {
    switch (dimension) {
    case Dimensions::X:
        return 0;
    case Dimensions::Y:
        return 1;
    case Dimensions::Z:
        return 2;
    default:
        return -1;
    }
}

} // namespace

float EngineTools::MIN_VECTOR_ANGLE() {
    static const float angle = static_cast<float>(angleBetween(glm::dvec3(1, 1, 0), glm::dvec3(1, 1, 0)));
    return angle;
}

const glm::vec3& EngineTools::randomVector3() {
    // The three draws are separate statements because the order in which function arguments are
    // evaluated is not fixed; this way x, y and z always take consecutive numbers in that order.
    static const glm::vec3 value = [] {
        auto& random = Tools::CommonTools::random();
        const float x = random.nextFloat();
        const float y = random.nextFloat();
        const float z = random.nextFloat();
        return glm::vec3(x, y, z);
    }();
    return value;
}

const glm::vec3& EngineTools::infinityVector3() {
    static const glm::vec3 value(std::numeric_limits<float>::infinity());
    return value;
}

const glm::vec3& EngineTools::negativeInfinityVector3() {
    static const glm::vec3 value(-std::numeric_limits<float>::infinity());
    return value;
}

std::vector<Platform::SceneObject*> EngineTools::getChildren(const Platform::SceneObject* sceneObject, bool recursive) {
    std::vector<Platform::SceneObject*> list;
    if (!sceneObject) {
        return list;
    }
    for (const auto& child : sceneObject->children()) {
        list.push_back(child.get());
        if (recursive) {
            // A child's own descendants follow it before its next sibling: with children B and D,
            // and C below B, the list is B, C, D.
            for (Platform::SceneObject* below : getChildren(child.get(), true)) {
                list.push_back(below);
            }
        }
    }
    return list;
}

// Picks the box that reaches furthest along one axis and returns its whole max corner, not a
// maximum per component. For X, the corners (3, 0, 0) and (2, 9, 9) give (3, 0, 0).
glm::vec3 EngineTools::getOverallMaxPosition(const std::vector<Platform::Bounds>& boxes, Dimensions dimension) {
    requireBoxes(boxes, "No Bounds for calculation available");
    const int axis = axisOf(dimension);
    if (axis < 0) {
        throw Platform::ArgumentException("Dimension " + DimensionsExtension::getName(dimension) +
                                          " can't be applied for max position calculation since it has no "
                                          "physical presence");
    }
    glm::vec3 best = negativeInfinityVector3();
    for (const auto& box : boxes) {
        const glm::vec3 max = box.max();
        // The strict comparison keeps the earlier box on a tie.
        if (max[axis] > best[axis]) {
            best = max;
        }
    }
    return best;
}

// Mirror of getOverallMaxPosition: the search starts at positive infinity and returns the whole
// min corner of the box that reaches lowest on the axis, the first one on a tie.
glm::vec3 EngineTools::getOverallMinPosition(const std::vector<Platform::Bounds>& boxes, Dimensions dimension) {
    requireBoxes(boxes, "No bounds for calculation available");
    const int axis = axisOf(dimension);
    if (axis < 0) {
        throw Platform::ArgumentException("Dimension " + DimensionsExtension::getName(dimension) +
                                          " can't be applied for min position calculation since it has no "
                                          "physical presence");
    }
    glm::vec3 best = infinityVector3();
    for (const auto& box : boxes) {
        const glm::vec3 min = box.min();
        if (min[axis] < best[axis]) {
            best = min;
        }
    }
    return best;
}

// The mean of the box centres, in which box sizes carry no weight; it is not the centre of the
// enclosing box. Centres at x 0, 0 and 6 give 2.
glm::vec3 EngineTools::getOverallCenterPosition(const std::vector<Platform::Bounds>& boxes) {
    requireBoxes(boxes, "No Bounds for calculation available");
    glm::vec3 sum(0.0f);
    for (const auto& box : boxes) {
        sum += box.center;
    }
    return sum / static_cast<float>(boxes.size());
}

glm::vec3 EngineTools::getOneComponentXZVector(const glm::vec3& v) {
    // The y part is dropped, so only the horizontal direction counts. A vector without horizontal
    // length measures 0 degrees and therefore snaps to +X.
    const double alpha = angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(v.x, 0, v.z));
    if (alpha <= 45) {
        return {1, 0, 0};
    }
    if (alpha > 45 && alpha < 135) {
        // The angle is unsigned, between 0 and 180, so the sign of z has to pick the side: (1, 0,
        // -2) lies at about 63 degrees and gives (0, 0, -1).
        return v.z > 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 0, -1);
    }
    if (alpha >= 135) {
        return {-1, 0, 0};
    }
    return glm::vec3(0.0f); // not a number
}

glm::vec2 EngineTools::getOneComponentXYVector(const glm::vec2& v) {
    // Lifted into three dimensions with z at 0 because angleBetween takes three components. For
    // example (-3, 1) lies at about 162 degrees and gives (-1, 0).
    const double alpha = angleBetween(glm::dvec3(1, 0, 0), glm::dvec3(v.x, v.y, 0));
    if (alpha <= 45) {
        return {1, 0};
    }
    if (alpha > 45 && alpha < 135) {
        return v.y > 0 ? glm::vec2(0, 1) : glm::vec2(0, -1);
    }
    if (alpha >= 135) {
        return {-1, 0};
    }
    return glm::vec2(0.0f);
}

glm::vec3 EngineTools::getAveragePosition(const std::vector<glm::vec3>& points) {
    glm::vec3 sum(0.0f);
    for (const auto& point : points) {
        sum += point;
    }
    return sum / static_cast<float>(points.size());
}

bool EngineTools::isInside(const glm::vec3& center, const glm::vec3& size, const glm::vec3& point, bool ignoreX,
                           bool ignoreY, bool ignoreZ) {
    const bool ignored[3] = {ignoreX, ignoreY, ignoreZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (ignored[axis]) {
            continue;
        }
        const float half = size[axis] / 2;
        // Both faces count as inside: centre 0 and size 4 accept -2 to 2. Written as a negated
        // range test, it also rejects a coordinate that is not a number.
        if (!(center[axis] - half <= point[axis] && point[axis] <= center[axis] + half)) {
            return false;
        }
    }
    return true;
}

bool EngineTools::isInsideTransform(const Platform::Transform& transform, const glm::vec3& point, bool useGlobalValues,
                                    bool ignoreX, bool ignoreY, bool ignoreZ) {
    // Centre, rotation and scale must all come from the same space, and the point is expected in
    // that space too: world when useGlobalValues, otherwise the parent's.
    const glm::vec3 center = useGlobalValues ? transform.position() : transform.localPosition();
    const glm::quat rotation = useGlobalValues ? transform.rotation() : transform.localRotation();
    const glm::vec3 scale = useGlobalValues ? transform.lossyScale() : transform.localScale();
    // The scale serves as the box size. Rotation can make a component negative, and a negative
    // size would reject every point, hence the absolute value: (4, 1, 2) turned 90 degrees about Y
    // becomes (2, 1, 4).
    return isInside(center, getRotatedVectorAbs(scale, rotation), point, ignoreX, ignoreY, ignoreZ);
}

namespace {
[[noreturn]] void boundsCheckError(Dimensions dimension) {
    throw Platform::ArgumentException("Dimension " + DimensionsExtension::getName(dimension) +
                                      " can't be applied for in bounds check");
}
} // namespace

bool EngineTools::isInBounds(const Platform::Bounds& box, const glm::vec3& point, Dimensions dimension) {
    // ALL has to be handled before axisOf, which would answer -1 for it and lead to the error.
    if (dimension == Dimensions::ALL) {
        return box.contains(point);
    }
    const int axis = axisOf(dimension);
    if (axis < 0) {
        boundsCheckError(dimension);
    }
    return box.min()[axis] <= point[axis] && point[axis] <= box.max()[axis];
}

// The point must be within the box on every listed dimension; an empty list therefore gives true.
bool EngineTools::isInBounds(const Platform::Bounds& box, const glm::vec3& point,
                             const std::vector<Dimensions>& dimensions) {
    for (Dimensions dimension : dimensions) {
        if (!isInBounds(box, point, dimension)) {
            return false;
        }
    }
    return true;
}

bool EngineTools::isOutsideBounds(const Platform::Bounds& box, const glm::vec3& point, Dimensions dimension) {
    if (dimension == Dimensions::ALL) {
        return !box.contains(point);
    }
    const int axis = axisOf(dimension);
    if (axis < 0) {
        boundsCheckError(dimension);
    }
    // A point exactly on a face is not outside, in agreement with isInBounds.
    return point[axis] > box.max()[axis] || point[axis] < box.min()[axis];
}

// One listed dimension on which the point is outside is enough. With a box from 0 to 1 on each
// axis, the point (0.5, 3, 0.5) is outside for X and Y but not for X and Z. An empty list gives
// false.
bool EngineTools::isOutsideBounds(const Platform::Bounds& box, const glm::vec3& point,
                                  const std::vector<Dimensions>& dimensions) {
    for (Dimensions dimension : dimensions) {
        if (isOutsideBounds(box, point, dimension)) {
            return true;
        }
    }
    return false;
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle by the time the wait ends.
Platform::Routine afterDelay(std::function<void()> action, float delay) {
    co_await Platform::Wait::seconds(delay);
    action();
}

Platform::Routine whenTrue(std::function<void()> action, std::function<bool()> predicate) {
    // Only the predicate is handed to the wait; the action stays in the frame until the wait is
    // over.
    co_await Platform::Wait::until(std::move(predicate));
    action();
}
} // namespace

Platform::RoutineHandle EngineTools::executeAfter(Platform::Component& component, std::function<void()> action,
                                                  float delay) {
    // A zero or negative delay skips the routine: the action runs inside this call, an exception
    // from it reaches the caller, and the returned handle is a default one.
    if (delay > 0) {
        return component.startRoutine(afterDelay(std::move(action), delay));
    }
    action();
    return {};
}

Platform::RoutineHandle EngineTools::executeWhen(Platform::Component& component, std::function<void()> action,
                                                 std::function<bool()> predicate) {
    return component.startRoutine(whenTrue(std::move(action), std::move(predicate)));
}

} // namespace Varnel::Engine

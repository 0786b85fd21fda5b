#include "player/camera/CameraFitter.h"

#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/AreaRestrictor.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tessaro::Camera {

void CameraFitter::describe(Platform::Serialization::TypeBuilder<CameraFitter>& type) {
    type.field("area", &CameraFitter::area)
        .field("camera", &CameraFitter::camera)
        .field("fieldOfView", &CameraFitter::fieldOfView)
        .field("maxUnitsAcross", &CameraFitter::maxUnitsAcross)
        .field("edgePadding", &CameraFitter::edgePadding)
        .field("hudPadding", &CameraFitter::hudPadding)
        .field("referenceResolution", &CameraFitter::referenceResolution)
        .field("rim", &CameraFitter::rim);
}

namespace {

using Platform::Bounds;

// A box to keep inside a rectangle of the view, in device coordinates (-1 to 1).
struct Constraint {
    Bounds box;
    glm::vec2 low{-1.0f};
    glm::vec2 high{1.0f};
};

// One direction of the fit (across or up) over every constraint. A camera at c (in its own axes)
// sees a point p at the slope (p - c) / (p.z - c.z), the device coordinate times the half-angle
// tangent; the slope stays at or above low when c - low c.z <= p - low p.z, and at or below high
// when c - high c.z >= p - high p.z. Each edge of each rectangle is one such bound over its box.
class Direction {
public:
    Direction(const glm::quat& rotation, const std::vector<Constraint>& constraints, int axis, float tanHalf) {
        const glm::quat inverse = glm::inverse(rotation);
        for (const Constraint& c : constraints) {
            Edge low{c.low[axis] * tanHalf, std::numeric_limits<float>::max()};
            Edge high{c.high[axis] * tanHalf, std::numeric_limits<float>::lowest()};
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
                const glm::vec3 p = inverse * (c.box.center + c.box.extents * sign);
                low.bound = std::min(low.bound, p[axis] - low.slope * p.z);
                high.bound = std::max(high.bound, p[axis] - high.slope * p.z);
            }
            lows_.push_back(low);
            highs_.push_back(high);
        }
    }
    // The nearest the camera can stand along its view with every bound kept.
    float depth() const {
        float nearest = std::numeric_limits<float>::max();
        for (const Edge& low : lows_) {
            for (const Edge& high : highs_) {
                nearest = std::min(nearest, (low.bound - high.bound) / (high.slope - low.slope));
            }
        }
        return nearest;
    }
    // Across or up, for a camera at that depth: the middle of where it may stand.
    float lateral(float at) const {
        float from = std::numeric_limits<float>::lowest();
        float to = std::numeric_limits<float>::max();
        for (const Edge& high : highs_) {
            from = std::max(from, high.bound + high.slope * at);
        }
        for (const Edge& low : lows_) {
            to = std::min(to, low.bound + low.slope * at);
        }
        return (from + to) * 0.5f;
    }

private:
    struct Edge {
        float slope;
        float bound;
    };
    std::vector<Edge> lows_;
    std::vector<Edge> highs_;
};

// Where a camera with this rotation stands, as near as it can, to keep every box inside its
// rectangle; the spare room of the looser direction is shared out evenly.
glm::vec3 place(const glm::quat& rotation, glm::vec2 tanHalf, const std::vector<Constraint>& constraints) {
    const Direction across(rotation, constraints, 0, tanHalf.x);
    const Direction up(rotation, constraints, 1, tanHalf.y);
    const float depth = std::min(across.depth(), up.depth());
    return rotation * glm::vec3(across.lateral(depth), up.lateral(depth), depth);
}

// How far along the view a point lies from the camera each direction alone would place.
glm::vec2 distances(const glm::quat& rotation, glm::vec2 tanHalf, const std::vector<Constraint>& constraints,
                    const glm::vec3& point) {
    const float along = (glm::inverse(rotation) * point).z;
    return {along - Direction(rotation, constraints, 0, tanHalf.x).depth(),
            along - Direction(rotation, constraints, 1, tanHalf.y).depth()};
}

} // namespace

std::optional<Bounds> CameraFitter::areaBounds() const {
    const Platform::SceneObject* object = area.get();
    if (!object) {
        if (const AreaRestrictor* restrictor = sceneObject().getComponent<AreaRestrictor>()) {
            object = restrictor->area.get();
        }
    }
    if (!object) {
        return std::nullopt;
    }
    std::optional<Bounds> found;
    for (const Platform::Collider* collider : object->getComponents<Platform::Collider>()) {
        const Bounds box = collider->bounds();
        found = found ? Bounds::fromMinMax(glm::min(found->min(), box.min()), glm::max(found->max(), box.max())) : box;
    }
    return found;
}

Platform::Camera* CameraFitter::findCamera() {
    if (camera.isMissing()) {
        Platform::Camera* found = sceneObject().getComponent<Platform::Camera>();
        camera = found ? found : sceneObject().getComponentInChildren<Platform::Camera>();
    }
    return camera.get();
}

glm::vec4 CameraFitter::pixels(const glm::vec4& padding, glm::vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return padding;
    }
    // As a screen canvas matching width and height half each scales: in log space.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return padding * std::exp2((byWidth + byHeight) * 0.5f);
}

const std::optional<CameraFitter::Framing>& CameraFitter::framing() {
    const Platform::Camera* view = findCamera();
    if (view) {
        const glm::vec4 rect = view->pixelRect();
        if (glm::vec2(rect.z, rect.w) != fittedFor_) {
            fit();
        }
    }
    return framing_;
}

void CameraFitter::fit() {
    Platform::Camera* view = findCamera();
    const std::optional<Bounds> box = areaBounds();
    const glm::vec4 rect = view ? view->pixelRect() : glm::vec4(0.0f);
    fittedFor_ = {rect.z, rect.w};
    auto refuse = [this](const std::string& why) {
        framing_.reset();
        if (!warned_) {
            warned_ = true;
            Platform::Log::warn("{}: the view is left as set up: {}", sceneObject().name(), why);
        }
    };
    if (!view || !box) {
        return refuse(view ? "there is no camera area" : "there is no camera");
    }
    if (rect.z <= 0.0f || rect.w <= 0.0f) {
        framing_.reset(); // no screen yet; fitted once there is one
        return;
    }
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f) || !(maxUnitsAcross > 0.0f) || !(rim >= 0.0f)) {
        return refuse("fieldOfView must lie between 0 and 180 degrees, maxUnitsAcross be above 0 and rim not below 0");
    }
    // The rectangles the paddings leave, in the camera's device coordinates; they must overlap.
    const glm::vec2 screen = Platform::Screen::size();
    const glm::vec2 origin(rect.x, rect.y);
    const glm::vec2 size(rect.z, rect.w);
    auto device = [&](const glm::vec4& padding) {
        const glm::vec4 pad = pixels(padding, screen);
        return std::pair{glm::clamp((glm::vec2(pad.x, pad.y) - origin) / size * 2.0f - 1.0f, -1.0f, 1.0f),
                         glm::clamp((screen - glm::vec2(pad.z, pad.w) - origin) / size * 2.0f - 1.0f, -1.0f, 1.0f)};
    };
    const auto [edgeLow, edgeHigh] = device(edgePadding);
    const auto [hudLow, hudHigh] = device(hudPadding);
    const glm::vec2 room = glm::min(glm::min(edgeHigh, hudHigh) - glm::max(edgeLow, hudLow),
                                    glm::min(edgeHigh - edgeLow, hudHigh - hudLow));
    if (!(room.x > 0.05f && room.y > 0.05f)) {
        return refuse("the padding leaves no room on this screen");
    }
    auto constraints = [&](const Bounds& window) {
        const Bounds inside{window.center, glm::max(window.extents - glm::vec3(rim, 0.0f, rim), glm::vec3(0.0f))};
        return std::vector<Constraint>{{window, edgeLow, edgeHigh}, {inside, hudLow, hudHigh}};
    };

    const float aspect = size.x / size.y;
    const float tanShort = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec2 tanHalf =
        aspect >= 1.0f ? glm::vec2(tanShort * aspect, tanShort) : glm::vec2(tanShort, tanShort / aspect);
    const glm::quat rotation = view->transform().rotation();

    // Past the limit the view shows a window of the area: narrowed on the world axis that runs
    // across the screen, and on the one that runs up it, until the camera is near enough.
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const int acrossAxis = std::abs(right.x) >= std::abs(right.z) ? 0 : 2;
    const int axisOf[2] = {acrossAxis, 2 - acrossAxis};
    const float limit = maxUnitsAcross / (2.0f * tanShort);
    glm::vec3 scale(1.0f);
    auto within = [&](int direction) {
        const Bounds window{box->center, box->extents * scale};
        return distances(rotation, tanHalf, constraints(window), box->center)[direction] <= limit;
    };
    for (int round = 0; round < 3; ++round) {
        for (int direction = 0; direction < 2; ++direction) {
            float& share = scale[axisOf[direction]];
            share = 1.0f;
            if (within(direction)) {
                continue;
            }
            float inside = 0.0f;
            float outside = 1.0f;
            for (int i = 0; i < 24; ++i) {
                share = (inside + outside) * 0.5f;
                (within(direction) ? inside : outside) = share;
            }
            share = inside;
        }
    }
    const Bounds window{box->center, box->extents * scale};
    const glm::vec3 eye = place(rotation, tanHalf, constraints(window));

    view->fieldOfView = glm::degrees(2.0f * std::atan(tanHalf.y));
    Platform::Transform& placed = view->transform();
    if (&placed != &transform() && placed.isChildOf(transform())) {
        // The offset from the rig, which rests at the area's centre.
        placed.setPosition(transform().position() + (eye - box->center));
    } else {
        placed.setPosition(eye);
    }
    framing_ = Framing{*box, window.extents};
}

void CameraFitter::onStart() {
    fit();
}

void CameraFitter::onLateFrame() {
    framing();
}

} // namespace Tessaro::Camera

#pragma once

#include "platform/EngineSystem.h"
#include "platform/Event.h"
#include "platform/Ray.h"
#include "platform/input/PointerEventData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Platform {

// Turns screen pointer presses, moves and releases into drag and click hooks on objects, in the
// frame's pointer stage. A press goes to the screen's user-interface object under it (see
// Canvas::raycast), otherwise to the nearest of what the main camera's ray meets (trigger volumes
// included, the camera's event layers only) and the controls of world-space canvases their
// cameras' rays meet (Canvas::raycastWorld). The pressed object hears the press, every move as a
// drag, the release, and a click when the release is over it too.
//
// Bad input: events are not checked. A move or release of a pointer that is not down is dropped,
// and a press of one that is starts a new press; a position that is not finite hits nothing but is
// still handed to the pressed object's drag and release hooks. An error in a hook ends that hook
// only and is logged.
class PointerInput : public EngineSystem {
public:
    // What the world ray meets; the physics provides it.
    using Raycaster = std::function<std::optional<PointerRaycastResult>(const Ray& ray, std::uint32_t layerMask)>;

    void setRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }
    // The current physics world's ray cast, trigger volumes included (the default).
    static Raycaster physicsRaycaster();

    PointerInput() : raycaster_(physicsRaycaster()) {}

    // Fed by the front end or a test; handled in the next pointer stage, in order.
    void press(int pointerId, glm::vec2 screenPosition);
    void move(int pointerId, glm::vec2 screenPosition);
    void release(int pointerId, glm::vec2 screenPosition);
    // The back key (Escape, a phone's back button): backPressed is raised in the next pointer
    // stage, in order with the pointer events fed before and after it.
    void pressBack();
    Event<> backPressed;

    void dispatchPointerEvents() override;
    // Down as far as the events fed so far tell, handled or still queued: a flick's press, moves and
    // release may all arrive before the next pointer stage.
    bool isPressed(int pointerId) const { return held_.count(pointerId) > 0; }

private:
    enum class Kind { Press, Move, Release, Back };
    struct Queued {
        Kind kind;
        int pointerId;
        glm::vec2 position;
    };
    PointerRaycastResult hitAt(glm::vec2 position, Ref<Camera>& camera) const;
    enum class Hook { Down, Drag, Up, Click };
    void deliver(SceneObject& target, PointerEventData& data, Hook hook);

    Raycaster raycaster_;
    std::vector<Queued> queue_;
    std::map<int, PointerEventData> pressed_;
    std::set<int> held_;
};

} // namespace Platform

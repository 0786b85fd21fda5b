/*
 * Presses, moves, releases and back-key events are queued as they arrive and replayed in arrival
 * order once per pointer stage. For each pointer event, dispatchPointerEvents asks hitAt what lies
 * under the position, keeps the press in pressed_ under its pointer id, and has deliver call the
 * hooks on the pressed object's components. Two records of "down" exist: held_ changes as soon as
 * an event is fed, pressed_ only when that event is dispatched. A press therefore has to be
 * dispatched before its moves and release have an entry to work on.
 */
#include "platform/input/PointerInput.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Canvas.h"

namespace Platform {

PointerInput::Raycaster PointerInput::physicsRaycaster() {
    return [](const Ray& ray, std::uint32_t layerMask) -> std::optional<PointerRaycastResult> {
        // The world is looked up at each cast, not when the raycaster is made, so a raycaster
        // created before any physics world exists works once there is one.
        PhysicsWorld* world = PhysicsWorld::find();
        if (!world) {
            return std::nullopt;
        }
        const RaycastHit hit = world->raycast(ray.origin, ray.direction, PhysicsWorld::Unlimited, layerMask, false);
        if (!hit) {
            return std::nullopt;
        }
        PointerRaycastResult result;
        result.sceneObject = Ref<SceneObject>(hit.collider->sceneObject());
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.distance = hit.distance;
        return result;
    };
}

void PointerInput::press(int pointerId, glm::vec2 screenPosition) {
    // held_ is updated here rather than at dispatch, so isPressed already answers true while the
    // press still waits in the queue.
    held_.insert(pointerId);
    queue_.push_back({Kind::Press, pointerId, screenPosition});
}
void PointerInput::pressBack() {
    // The id and position only fill the struct; the Back case reads neither.
    queue_.push_back({Kind::Back, 0, glm::vec2(0.0f)});
}
void PointerInput::move(int pointerId, glm::vec2 screenPosition) {
    queue_.push_back({Kind::Move, pointerId, screenPosition});
}
void PointerInput::release(int pointerId, glm::vec2 screenPosition) {
    held_.erase(pointerId);
    queue_.push_back({Kind::Release, pointerId, screenPosition});
}

// Tests the screen's interface first, then the physics ray and world-space boards against each
// other. A screen control returns before camera is written, so the caller's reference keeps the
// value it came with.
PointerRaycastResult PointerInput::hitAt(glm::vec2 position, Ref<Camera>& camera) const {
    // The screen's user interface lies over the world.
    if (SceneObject* control = Canvas::raycast(position)) {
        PointerRaycastResult result;
        result.sceneObject = Ref<SceneObject>(control);
        return result;
    }
    Camera* main = Camera::main();
    camera = Ref<Camera>(main);
    std::optional<PointerRaycastResult> world;
    // Without a main camera or a raycaster the world result stays empty, and boards are still
    // tested below.
    if (main && raycaster_) {
        world = raycaster_(main->screenPointToRay(position), main->eventMask);
    }
    // Boards in the level stand among the blocks: the nearer along the ray takes the press, and a
    // board laid on a block's face (within rounding of it) is in front of the block.
    constexpr float onTheFace = 1e-3f;
    // With a block hit at 5.0, a board at 5.0005 wins because it is within 5.001, while one at
    // 5.002 loses to the block.
    if (const std::optional<CanvasRaycastHit> board = Canvas::raycastWorld(position);
        board && (!world || board->distance <= world->distance + onTheFace)) {
        camera = Ref<Camera>(board->camera);
        PointerRaycastResult result;
        result.sceneObject = Ref<SceneObject>(board->sceneObject);
        result.worldPosition = board->worldPosition;
        result.worldNormal = board->worldNormal;
        result.distance = board->distance;
        return result;
    }
    // When nothing was met the default result has no object, so isValid is false; camera still
    // refers to the main camera.
    return world.value_or(PointerRaycastResult{});
}

void PointerInput::deliver(SceneObject& target, PointerEventData& data, Hook hook) {
    // Indexed by the value of Hook, so the order here must match the order of that enum.
    static constexpr const char* names[] = {"onPointerDown", "onPointerDrag", "onPointerUp", "onPointerClick"};
    Engine& owner = engine();
    for (Component* component : target.getComponents<Component>()) {
        // Tested just before each call, so a component that an earlier hook of this delivery
        // disabled is skipped.
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        // Each component gets its own guarded call, so an error in one does not keep the hook from
        // the components after it.
        owner.guarded(component, names[static_cast<int>(hook)], [&] {
            switch (hook) {
            case Hook::Down:
                component->onPointerDown(data);
                break;
            case Hook::Drag:
                component->onPointerDrag(data);
                break;
            case Hook::Up:
                component->onPointerUp(data);
                break;
            case Hook::Click:
                component->onPointerClick(data);
                break;
            }
        });
    }
}

void PointerInput::dispatchPointerEvents() {
    // The queue is moved out before the loop because a hook may feed new events: pushing into the
    // vector being walked could invalidate the iteration. Such events wait for the next stage.
    auto events = std::move(queue_);
    queue_.clear();
    for (const Queued& event : events) {
        switch (event.kind) {
        case Kind::Press: {
            PointerEventData data;
            data.pointerId = event.pointerId;
            data.position = data.pressPosition = event.position;
            data.pressTime = engine().time().unscaledTime();
            data.pointerPressRaycast = hitAt(event.position, data.pressEventCamera);
            data.pointerCurrentRaycast = data.pointerPressRaycast;
            data.pointerPress = data.pointerPressRaycast.sceneObject;
            // A press that hits nothing is stored too, so its moves and release find an entry but
            // have no target to deliver to. The reference stays good because map entries do not
            // move when others are added.
            PointerEventData& kept = pressed_[event.pointerId] = data;
            if (SceneObject* target = kept.pointerPress.get()) {
                deliver(*target, kept, Hook::Down);
            }
            break;
        }
        case Kind::Move: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) {
                break; // hovering: nothing listens to that
            }
            PointerEventData& data = it->second;
            // Must come before position is overwritten: going from x 100 to 104 gives a delta of
            // 4.
            data.delta = event.position - data.position;
            data.position = event.position;
            // A local takes the camera of this hit, so pressEventCamera goes on naming the one
            // from the press.
            Ref<Camera> camera;
            data.pointerCurrentRaycast = hitAt(event.position, camera);
            // There is no distance threshold; the first move after a press counts as dragging.
            data.dragging = true;
            if (SceneObject* target = data.pointerPress.get()) {
                deliver(*target, data, Hook::Drag);
            }
            break;
        }
        case Kind::Release: {
            auto it = pressed_.find(event.pointerId);
            if (it == pressed_.end()) {
                break;
            }
            // Copied and erased before any hook runs, so the hooks find the press already ended
            // and the data does not depend on the map entry.
            PointerEventData data = it->second;
            pressed_.erase(it);
            data.delta = event.position - data.position;
            data.position = event.position;
            Ref<Camera> camera;
            data.pointerCurrentRaycast = hitAt(event.position, camera);
            if (SceneObject* target = data.pointerPress.get()) {
                deliver(*target, data, Hook::Up);
            }
            // The up hook may have destroyed the target.
            SceneObject* target = data.pointerPress.get();
            // The null test comes first because a press on nothing released over nothing would
            // otherwise compare equal. Having dragged does not rule out a click; only the object
            // under the release counts.
            if (target && data.pointerCurrentRaycast.sceneObject.get() == target) {
                deliver(*target, data, Hook::Click);
            }
            break;
        }
        case Kind::Back:
            // The remaining events live only in the local list, so an exception leaving this loop
            // would lose them.
            try {
                backPressed.raise();
            } catch (const std::exception& error) {
                Log::error("The back key: {}", error.what());
            }
            break;
        }
    }
}

} // namespace Platform

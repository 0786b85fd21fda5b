#pragma once

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct PointerEventData;

// A behaviour attached to a scene object. The engine calls the hooks below; each does nothing by
// default. A component is "active and enabled" when its own flag is set and its object is active
// in the hierarchy.
class Component : public Object {
public:
    Component();
    ~Component() override;

    static void describe(Serialization::TypeBuilder<Component>& type);

    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs a routine on this component: it dies when the component is destroyed or its object is
    // deactivated. Starting on a component that is not active and enabled runs nothing.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle) { handle.stop(); }
    void stopAllRoutines();

    std::string toString() const override;

protected:
    // Life cycle. onCreate runs once, when the object is first active in the hierarchy; onStart
    // runs once before the first per-frame or per-step hook.
    virtual void onCreate() {}
    virtual void onEnabled() {}
    virtual void onStart() {}
    virtual void onFrame() { hooks_ &= ~FrameHook; }
    virtual void onPhysicsStep() { hooks_ &= ~StepHook; }
    virtual void onLateFrame() { hooks_ &= ~LateHook; }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    // Engine kinds that passes look up (renderers, cameras, canvases …) join the engine's lists here,
    // just before onEnabled, and leave just after onDisabled (also when destroyed). Not a game hook:
    // the kinds that use it override it as final.
    virtual void joinPasses(Engine& /*engine*/, bool /*joined*/) {}

public:
    // Physics, visibility, application and pointer notifications, raised by the engine's subsystems.
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onApplicationPaused(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    // The pressed object hears its press (down), every move (drag), the release (up), and a click
    // when the release is over it too.
    virtual void onPointerDown(PointerEventData&) {}
    virtual void onPointerDrag(PointerEventData&) {}
    virtual void onPointerUp(PointerEventData&) {}
    virtual void onPointerClick(PointerEventData&) {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scheduler;

    // The base versions of the frequent hooks clear their bit the first time they run, so the
    // engine stops calling components that never override them.
    enum : std::uint8_t { FrameHook = 1, StepHook = 2, LateHook = 4 };

    void refreshActivation();
    void beginDestroy();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledNotified_ = false; // onEnabled ran last (not onDisabled)
    bool started_ = false;
    bool startQueued_ = false;
    std::uint8_t hooks_ = FrameHook | StepHook | LateHook;
    std::uint8_t listed_ = 0; // which per-frame lists hold this component
    std::vector<std::weak_ptr<RoutineRecord>> routines_;
};

} // namespace Platform

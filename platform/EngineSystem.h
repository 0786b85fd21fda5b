#pragma once

namespace Platform {

// A part of the engine that fills one of the frame's stages (physics, pointer input, animation,
// rendering). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // One physics step: simulation, then contact and trigger callbacks.
    virtual void simulatePhysics(float /*step*/) {}
    // The pointer events that arrived since the last frame.
    virtual void dispatchPointerEvents() {}
    // Animation state machines advance and fire their clip events.
    virtual void advanceAnimation(float /*deltaTime*/) {}
    // Visibility and drawing.
    virtual void render() {}
};

} // namespace Platform

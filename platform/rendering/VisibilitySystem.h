#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"

#include <vector>

namespace Platform {

class Renderer;

// Once per frame, before drawing: which renderers any camera sees. An object whose renderer comes
// into view or leaves it hears of it through onBecameVisible / onBecameInvisible (every component,
// enabled or not).
class VisibilitySystem : public EngineSystem {
public:
    void add(Renderer& renderer);
    void render() override;

private:
    std::vector<Ref<Renderer>> renderers_;
};

} // namespace Platform

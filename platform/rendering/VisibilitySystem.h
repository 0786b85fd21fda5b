#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"

#include <vector>

namespace Platform {

class Camera;
class Renderer;

// Once per frame, before drawing: which renderers any camera sees. An object whose renderer comes
// into view or leaves it hears of it through onBecameVisible / onBecameInvisible (every component,
// enabled or not).
class VisibilitySystem : public EngineSystem {
public:
    void add(Renderer& renderer);
    void add(Camera& camera);
    void render() override;

private:
    // The cameras that may see something this frame. Enabled cameras add themselves; the ones that
    // were there before this system are found once.
    std::vector<Camera*> liveCameras();

    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    bool searched_ = false;
};

} // namespace Platform

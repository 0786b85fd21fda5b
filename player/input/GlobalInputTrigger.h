#pragma once

#include "library/engine/ScriptSingleton.h"
#include "platform/Event.h"
#include "platform/input/PointerEventData.h"

#include <memory>

namespace Tessaro::Input {

// One huge, flat, invisible trigger volume under the level that takes every pointer drag and
// click of play and passes them on through two events.
class GlobalInputTrigger : public Varnel::Engine::ScriptSingleton<GlobalInputTrigger> {
public:
    static constexpr float TRIGGER_SIZE = 250.0f;
    static constexpr float Y_POSITION = -5.0f;
    static constexpr const char* LAYER_NAME = "UI";

    using PointerEvent = Platform::SceneEvent<const Platform::PointerEventData&>;
    std::unique_ptr<PointerEvent> onGlobalDrag;
    std::unique_ptr<PointerEvent> onGlobalClick;

    PointerEvent& OnGlobalDrag();
    PointerEvent& OnGlobalClick();

    void onPointerDrag(Platform::PointerEventData& data) override;
    void onPointerClick(Platform::PointerEventData& data) override;

protected:
    // Tags and places its object and makes its collider the flat trigger; a copy placed by a scene
    // loaded after the adoption removes itself instead.
    void onCreate() override;
};

} // namespace Tessaro::Input

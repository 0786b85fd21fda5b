#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

namespace Platform {

class SceneObject;

// Fades a user-interface panel and everything under it as one; animation clips drive its alpha.
// A group that is not interactable switches the controls below it off; one that does not block
// raycasts lets presses through its graphics to whatever lies behind them.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void describe(Serialization::TypeBuilder<CanvasGroup>& type);

    void setAlpha(float value) { alpha = value; }
    void setInteractable(bool value) { interactable = value; }
    void setBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // False when an enabled group on the object or above it is not interactable.
    static bool allowsInteraction(const SceneObject& object);
};

} // namespace Platform

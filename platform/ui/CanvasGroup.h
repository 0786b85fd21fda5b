#pragma once

#include "platform/Component.h"

namespace Platform {

// Fades a user-interface panel and everything under it as one; animation clips drive its alpha.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Platform

#pragma once

#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/UIControl.h"

#include <memory>

namespace Platform {

// Raises onClick when a press on it is also released over it.
class Button : public UIControl {
public:
    std::unique_ptr<SceneEvent<>> onClick;

    static void describe(Serialization::TypeBuilder<Button>& type);

    SceneEvent<>& OnClick() { return createdOnFirstUse(onClick); }

    void onPointerClick(PointerEventData& data) override;
};

} // namespace Platform

#pragma once

#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises when the object's renderer becomes visible to a camera (onVisible) or invisible to all of
// them (onInvisible), whether or not the component is enabled.
class VisibilityEventModule : public AbstractEventModule {
public:
    bool onVisible = false;
    bool onInvisible = false;

    static void describe(Platform::Serialization::TypeBuilder<VisibilityEventModule>& type);

    void onBecameVisible() override {
        if (onVisible) {
            raise();
        }
    }
    void onBecameInvisible() override {
        if (onInvisible) {
            raise();
        }
    }
};

} // namespace Tessaro::EventModule

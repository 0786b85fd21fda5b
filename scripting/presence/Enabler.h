#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro {

// Switches a kind of presence of an object on and off. Its `enabled` is the presence state, not
// the component's own flag (which it hides under the same name).
class Enabler : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onEnabledChange;
    bool enabled = false;

    static void describe(Platform::Serialization::TypeBuilder<Enabler>& type);

    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    // Stores the value and raises onEnabledChange, changed or not.
    void setEnabled(bool value);
    bool getEnabled() const { return enabled; }
    Platform::SceneEvent<>& getOnEnabledChange();

    virtual void doOnEnabledChange() = 0;

protected:
    // Applies nothing yet: the switched components keep their scene state until the first setEnabled.
    void onCreate() override;

private:
    Platform::Connection changeListener_;
};

} // namespace Tessaro

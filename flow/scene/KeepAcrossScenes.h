#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro {

// Keeps its object (with everything under it) alive across scene loads from its start on.
class KeepAcrossScenes : public BehaviourBase {
protected:
    void onStart() override;
};

} // namespace Tessaro

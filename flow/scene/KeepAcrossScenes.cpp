/*
 * Marks its own scene object as surviving loads when it starts.
 */
#include "flow/scene/KeepAcrossScenes.h"

namespace Tessaro {

void KeepAcrossScenes::onStart() {
    sceneObject().markSurvivesLoads();
}

} // namespace Tessaro

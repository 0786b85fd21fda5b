/*
 * Fills one registry with the types of the engine, the library and the game's own modules, in that
 * order.
 */
#include "flow/GameTypes.h"

#include "audio/AudioTypes.h"
#include "elements/ElementRegistration.h"
#include "elements/PieceRegistration.h"
#include "flow/FlowTypes.h"
#include "library/LibraryTypes.h"
#include "platform/serialization/EngineRegistration.h"
#include "player/PlayerTypes.h"
#include "player/camera/CameraTypes.h"
#include "scripting/ScriptingTypes.h"

namespace Tessaro {

// The caller owns the registry, and every call below adds to that same one. A further module's
// types need their own call here.
void registerAllTypes(Platform::Serialization::TypeRegistry& registry) {
    Platform::registerEngineTypes(registry);
    Varnel::registerLibraryTypes(registry);
    registerScriptingTypes(registry);
    registerFlowTypes(registry);
    registerElementTypes(registry);
    registerPlayerTypes(registry);
    registerCameraTypes(registry);
    registerPieceTypes(registry);
    registerAudioTypes(registry);
}

} // namespace Tessaro

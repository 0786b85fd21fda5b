#include "flow/GameTypes.h"

#include "audio/AudioTypes.h"
#include "elements/ElementTypes.h"
#include "elements/PieceTypes.h"
#include "flow/FlowTypes.h"
#include "library/LibraryTypes.h"
#include "platform/serialization/EngineTypes.h"
#include "player/PlayerTypes.h"
#include "player/camera/CameraTypes.h"
#include "scripting/ScriptingRegistration.h"

namespace Tessaro {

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

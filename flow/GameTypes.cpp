#include "flow/GameTypes.h"

#include "audio/AudioTypes.h"
#include "elements/PieceTypes.h"
#include "flow/FlowTypes.h"
#include "library/LibraryTypes.h"
#include "platform/serialization/EngineTypes.h"
#include "player/PlayerTypes.h"
#include "scripting/ScriptingTypes.h"

namespace Tessaro {

void registerAllTypes(Platform::Serialization::TypeRegistry& registry) {
    Platform::registerEngineTypes(registry);
    Varnel::registerLibraryTypes(registry);
    registerScriptingTypes(registry);
    registerFlowTypes(registry);
    registerPlayerTypes(registry);
    registerPieceTypes(registry);
    registerAudioTypes(registry);
}

} // namespace Tessaro

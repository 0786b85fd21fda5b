/*
 * Fills one registry with the engine's types, then the library's, then the scripting types.
 */
#include "app/GameTypes.h"

#include "library/LibraryTypes.h"
#include "platform/serialization/EngineTypes.h"
#include "scripting/ScriptingTypes.h"

namespace Tessaro::App {

void registerAllTypes(Platform::Serialization::TypeRegistry& registry) {
    Platform::registerEngineTypes(registry);
    Varnel::registerLibraryTypes(registry);
    Tessaro::registerScriptingTypes(registry);
}

} // namespace Tessaro::App

/*
 * Fills one type registry by passing it to the registration function of each subsystem in turn,
 * from the engine and the library through the game's own parts to the menus.
 */
#include "flow/GameRegistration.h"

#include "audio/AudioRegistration.h"
#include "elements/ElementRegistration.h"
#include "elements/PieceRegistration.h"
#include "flow/FlowRegistration.h"
#include "library/LibraryRegistration.h"
#include "platform/serialization/EngineRegistration.h"
#include "player/PlayerRegistration.h"
#include "player/camera/CameraRegistration.h"
#include "scripting/ScriptingRegistration.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/presenter/PresenterRegistration.h"

namespace Tessaro {

// The registry stays the caller's. A new subsystem needs its call added here for its types to be
// registered with the rest.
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
    registerPresenterTypes(registry);
    UI::registerMenuTypes(registry);
}

} // namespace Tessaro

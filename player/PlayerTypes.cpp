#include "player/PlayerTypes.h"

#include "player/input/GlobalPointerHandler.h"

namespace Tessaro {

void registerPlayerTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Input;
    registry.component<Varnel::Engine::ScriptSingleton<GlobalInputTrigger>, BehaviourBase>().abstractType();
    registry.component<GlobalInputTrigger, Varnel::Engine::ScriptSingleton<GlobalInputTrigger>>();
    registry.component<GlobalPointerHandler, EventModule::AbstractEventModule>().abstractType();
    registry.component<GlobalDragHandler, GlobalPointerHandler>().field("deltaThreshold",
                                                                        &GlobalDragHandler::deltaThreshold);
    registry.component<GlobalClickHandler, GlobalPointerHandler>().field("maxDelta", &GlobalClickHandler::maxDelta);
}

} // namespace Tessaro

/*
 * Registers two enumerations and five component types with the registry it is given. The
 * components go in chains: apart from Platform::Component, each type given as a second template
 * argument has already been registered as a first one above it.
 */
#include "library/LibraryRegistration.h"

#include "library/engine/AnimatorParameterModificator.h"
#include "library/engine/AnimatorParameterProvider.h"
#include "library/engine/Dimensions.h"
#include "library/engine/Tags.h"

namespace Varnel {

void registerLibraryTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Engine;
    registry.enumeration(Tags::Untagged, Tags::LevelElement, &TagsExtension::getName);
    registry.enumeration(Dimensions::NONE, Dimensions::ALL, &DimensionsExtension::getName);
    registry.component<Tessaro::BehaviourBase, Platform::Component>();

    registry.component<AdapterBehaviour<Platform::Animator>, Tessaro::BehaviourBase>();
    registry.component<AnimatorParameterProvider, AdapterBehaviour<Platform::Animator>>();

    // A different instantiation from the Platform::Animator one, so it needs its own entry.
    registry.component<AdapterBehaviour<AnimatorParameterProvider>, Tessaro::BehaviourBase>();
    registry.component<AnimatorParameterModificator, AdapterBehaviour<AnimatorParameterProvider>>();
}

} // namespace Varnel

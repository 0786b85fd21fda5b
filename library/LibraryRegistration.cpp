#include "library/LibraryRegistration.h"

#include "library/engine/AnimatorParameterModificator.h"
#include "library/engine/AnimatorParameterProvider.h"
#include "library/engine/Dimensions.h"
#include "library/engine/Tags.h"
#include "platform/serialization/Codec.h"

namespace Varnel {

void registerLibraryTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Engine;
    registry.enumeration(Tags::Untagged, Tags::LevelElement, &TagsExtension::getName);
    registry.enumeration<Dimensions>({{Dimensions::NONE, "NONE"},
                                      {Dimensions::X, "X"},
                                      {Dimensions::Y, "Y"},
                                      {Dimensions::Z, "Z"},
                                      {Dimensions::W, "W"},
                                      {Dimensions::ALL, "ALL"}});
    registry.component<Tessaro::BehaviourBase, Platform::Component>().abstractType();

    registry.component<AdapterBehaviour<Platform::Animator>, Tessaro::BehaviourBase>().abstractType().field(
        "adapted", &AdapterBehaviour<Platform::Animator>::adapted);
    registry.component<AnimatorParameterProvider, AdapterBehaviour<Platform::Animator>>().field(
        "parameterName", &AnimatorParameterProvider::parameterName);

    registry.component<AdapterBehaviour<AnimatorParameterProvider>, Tessaro::BehaviourBase>().abstractType().field(
        "adapted", &AdapterBehaviour<AnimatorParameterProvider>::adapted);
    registry.component<AnimatorParameterModificator, AdapterBehaviour<AnimatorParameterProvider>>()
        .operation("setBool", &AnimatorParameterModificator::setBool)
        .operation("toggleBool", &AnimatorParameterModificator::toggleBool)
        .operation("setTrigger", &AnimatorParameterModificator::setTrigger)
        .operation("setInt", &AnimatorParameterModificator::setInt)
        .operation("setFloat", &AnimatorParameterModificator::setFloat);
}

} // namespace Varnel

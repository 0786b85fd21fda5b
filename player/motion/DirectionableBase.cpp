/*
 * Registers the change event as a scene field; the type is abstract because setDirection is still
 * pure here.
 */
#include "player/motion/DirectionableBase.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Move {

void DirectionableBase::describe(Platform::Serialization::TypeBuilder<DirectionableBase>& type) {
    type.abstractType().field("onDirectionChanged", &DirectionableBase::onDirectionChanged);
}

} // namespace Tessaro::Move

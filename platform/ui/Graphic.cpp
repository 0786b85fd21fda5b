/*
 * Registers the colour and hit flag that graphics share, on a type marked abstract.
 */
#include "platform/ui/Graphic.h"

#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Graphic::describe(Serialization::TypeBuilder<Graphic>& type) {
    type.abstractType().field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace Platform

/*
 * Registers a label's own fields and setText as an operation; its colour is registered by the
 * Graphic base instead.
 */
#include "platform/ui/Text.h"

#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Text::describe(Serialization::TypeBuilder<Text>& type) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .operation("setText", &Text::setText);
}

} // namespace Platform

/*
 * Registers what all doors share under an abstract type, with open and close exposed as operations
 * whose actual movement comes from the subclass.
 */
#include "elements/Door.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void Door::describe(Platform::Serialization::TypeBuilder<Door>& type) {
    type.abstractType()
        .field("onStartOpening", &Door::onStartOpening)
        .field("onOpened", &Door::onOpened)
        .field("onStartClosing", &Door::onStartClosing)
        .field("onClosed", &Door::onClosed)
        .field("initialState", &Door::initialState)
        .operation("open", &Door::open)
        .operation("close", &Door::close);
}

} // namespace Tessaro::Game

/*
 * Supplies the common start-up refresh; updatePresenting is virtual, so both onStart and the
 * registered operation reach the concrete presenter's version.
 */
#include "ui/presenter/Presenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void Presenter::describe(Platform::Serialization::TypeBuilder<Presenter>& type) {
    type.abstractType()
        .field("updateOnStart", &Presenter::updateOnStart)
        .operation("updatePresenting", &Presenter::updatePresenting);
}

void Presenter::onStart() {
    if (updateOnStart) {
        updatePresenting();
    }
}

} // namespace Tessaro::UI::Presenter

/*
 * Rejects an element nested under another one at start, and supplies the external adapters that
 * getAdapter searches after the element itself.
 */
#include "elements/LevelElement.h"

#include "elements/LevelElementExceptions.h"
#include "library/tools/CommonTools.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/EngineClassesExtension.h"

namespace Tessaro {

void LevelElement::describe(Platform::Serialization::TypeBuilder<LevelElement>& type) {
    type.abstractType();
}

void LevelElement::onStart() {
    // An object at the top of the scene has no parent and passes.
    const Platform::SceneObject* parent = sceneObject().parent();
    if (parent && EngineClassesExtension::getLevelElement(parent)) {
        Varnel::Tools::CommonTools::throwException<InvalidLevelElementException>(
            *this, "A Level Element must be the top of itself and must not be a child of an other Level Element");
    }
}

std::vector<Platform::Object*> LevelElement::externalAdapterObjects() {
    std::vector<Platform::Object*> live;
    for (const auto& adapter : externalAdapters) {
        // Entries whose object is gone are skipped but stay in the list; the order is kept because
        // getAdapter takes the first match.
        if (Platform::Object* object = adapter.get()) {
            live.push_back(object);
        }
    }
    return live;
}

} // namespace Tessaro

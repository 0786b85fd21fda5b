#pragma once

#include "platform/Ref.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Tessaro {

// The components of type T an enabler switches: the object's own, those of its active descendants
// when asked, less the excluded ones.
template <class T>
std::vector<T*> presenceComponents(const Platform::SceneObject& object, bool includeChildren,
                                   const std::vector<Platform::Ref<T>>& exclusions) {
    std::vector<T*> found = object.getComponents<T>();
    if (includeChildren) {
        for (const auto& child : object.children()) {
            for (T* component : child->getComponentsInChildren<T>(false)) {
                found.push_back(component);
            }
        }
    }
    std::erase_if(found, [&](T* component) {
        return std::any_of(exclusions.begin(), exclusions.end(),
                           [&](const Platform::Ref<T>& excluded) { return excluded.get() == component; });
    });
    return found;
}

} // namespace Tessaro

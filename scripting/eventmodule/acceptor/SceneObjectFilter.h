#pragma once

#include "library/engine/Tags.h"
#include "platform/SceneObject.h"

#include <string>
#include <vector>

namespace Tessaro::EventModule::Acceptor {

// The tag-and-name test shared by the object acceptor and the object condition: with both flags
// the object needs a listed tag and a listed name; with neither every object passes. A missing
// object never passes.
struct SceneObjectFilter {
    static bool matches(const Platform::SceneObject* subject, bool requiresTag, bool requiresName,
                        const std::vector<std::string>& requiredNames,
                        const std::vector<Varnel::Engine::Tags>& requiredTags);
};

} // namespace Tessaro::EventModule::Acceptor

/*
 * Tests one object against a tag list and a name list, each counting only when its flag is set. A
 * missing object is refused first, then the tag is looked up, and the name is compared last.
 */
#include "scripting/eventmodule/acceptor/SceneObjectFilter.h"

#include <algorithm>

namespace Tessaro::EventModule::Acceptor {

bool SceneObjectFilter::matches(const Platform::SceneObject* subject, bool requiresTag, bool requiresName,
                                const std::vector<std::string>& requiredNames,
                                const std::vector<Varnel::Engine::Tags>& requiredTags) {
    if (!subject) {
        return false;
    }
    if (requiresTag) {
        const auto tag = Varnel::Engine::TagsExtension::getTag(*subject);
        const bool tagged = std::find(requiredTags.begin(), requiredTags.end(), tag) != requiredTags.end();
        // With both flags set, a listed tag falls through to the name test, while an unlisted one
        // returns false here.
        if (!requiresName || !tagged) {
            return tagged;
        }
    } else if (!requiresName) {
        return true;
    }
    return std::find(requiredNames.begin(), requiredNames.end(), subject->name()) != requiredNames.end();
}

} // namespace Tessaro::EventModule::Acceptor

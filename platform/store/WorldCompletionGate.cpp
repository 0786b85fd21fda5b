/*
 * Stores the gate's own identifier and that of the world it waits for, requiring both; the gate
 * starts closed, and ProgressStore, as a friend, has access to open it.
 */
#include "platform/store/WorldCompletionGate.h"

#include "platform/Errors.h"

namespace Platform::Store {

WorldCompletionGate::WorldCompletionGate(std::string identifier, std::string worldIdentifier)
    : identifier_(std::move(identifier)), worldIdentifier_(std::move(worldIdentifier)) {
    if (identifier_.empty() || worldIdentifier_.empty()) {
        throw ArgumentException("WorldCompletionGate: a gate needs an identifier and the world it waits for (got \"" +
                                identifier_ + "\", \"" + worldIdentifier_ + "\")");
    }
}

} // namespace Platform::Store

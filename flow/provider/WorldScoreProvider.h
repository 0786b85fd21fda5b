#pragma once

#include "flow/provider/ScoreProvider.h"
#include "flow/provider/WorldProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Provider {

// A score of the world or level another provider names: its first score, the first whose identifier
// contains scoreID (the default), or the one with exactly that identifier.
class WorldScoreProvider : public ScoreProvider {
public:
    Platform::Ref<WorldProvider> worldProvider;
    bool isContainment = true;
    bool first = false;

    static void describe(Platform::Serialization::TypeBuilder<WorldScoreProvider>& type);

    // nullptr without a world, or when no score matches by containment or the world has none (said in
    // the debug log). An exact identifier the world does not have raises KeyNotFoundException, as
    // such a provider is set up wrong; a missing world provider raises MissingReferenceException.
    Platform::Store::Score* getScore() override;

private:
    Platform::Store::Score* findIn(const Platform::Store::World& world) const;
};

} // namespace Tessaro::Provider

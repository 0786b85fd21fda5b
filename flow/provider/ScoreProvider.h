#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"
#include "platform/store/Score.h"

#include <string>

namespace Tessaro::Provider {

// Names one score of the store by its identifier.
class ScoreProvider : public BehaviourBase {
public:
    std::string scoreID;

    static void describe(Platform::Serialization::TypeBuilder<ScoreProvider>& type);

    // nullptr when there is none (said in the debug log).
    virtual Platform::Store::Score* getScore();
    const std::string& getScoreID() const { return scoreID; }
};

} // namespace Tessaro::Provider

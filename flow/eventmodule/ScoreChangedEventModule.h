#pragma once

#include "flow/provider/ScoreProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises when the store changes the temporary, latest or record value (as the flags choose) of the
// score the provider names, or of any score with scoreIndependent. Listens from its creation until it
// is destroyed.
class ScoreChangedEventModule : public AbstractEventModule {
public:
    Platform::Ref<Provider::ScoreProvider> scoreProvider;
    bool temp = false;
    bool latest = false;
    bool record = false;
    bool scoreIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<ScoreChangedEventModule>& type);

protected:
    void onCreate() override;

private:
    void onScoreChanged(const Platform::Store::Score& score);

    Platform::Connections listeners_;
};

} // namespace Tessaro::EventModule

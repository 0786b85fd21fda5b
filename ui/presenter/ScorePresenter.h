#pragma once

#include "flow/provider/ScoreProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "ui/presenter/Presenter.h"

namespace Tessaro::UI::Presenter {

// Presents one value of the score a provider names: the record, else the latest, else the temporary
// value, by the first flag set. With no flag set, or no score, it shows nothing new.
class ScorePresenter : public Presenter {
public:
    Platform::Ref<Provider::ScoreProvider> scoreProvider;
    bool record = false;
    bool latest = true;
    bool temp = false;

    static void describe(Platform::Serialization::TypeBuilder<ScorePresenter>& type);

    // A record or latest value not yet committed (a level never finished) shows as the score's start
    // value, so a presenter reused for another level does not keep the one before.
    void updatePresenting() override;
    virtual void updateScorePresenting(double value) = 0;
};

} // namespace Tessaro::UI::Presenter

#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"
#include "ui/presenter/ScorePresenter.h"

namespace Tessaro::UI::Presenter {

// Writes the score's value into a text in its shortest form (12, 12.5).
class TextScorePresenter : public ScorePresenter {
public:
    Platform::Ref<Platform::Text> text;

    static void describe(Platform::Serialization::TypeBuilder<TextScorePresenter>& type);

    void updateScorePresenting(double value) override;
};

} // namespace Tessaro::UI::Presenter

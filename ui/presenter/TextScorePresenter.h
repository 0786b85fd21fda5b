#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"
#include "ui/presenter/ScorePresenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Writes the score's value into a text in its shortest form (12, 12.5).
class TextScorePresenter : public ScorePresenter {
public:
    Platform::Ref<Platform::Text> text;
    std::string format; // words around the value, "{}" standing for it; empty: the value alone

    static void describe(Platform::Serialization::TypeBuilder<TextScorePresenter>& type);

    void updateScorePresenting(double value) override;
};

} // namespace Tessaro::UI::Presenter

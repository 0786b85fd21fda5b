/*
 * Turns the value chosen by ScorePresenter into text, sets it into the format's words and writes
 * it out.
 */
#include "ui/presenter/TextScorePresenter.h"

#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"
#include "ui/presenter/TextFormat.h"

namespace Tessaro::UI::Presenter {

void TextScorePresenter::describe(Platform::Serialization::TypeBuilder<TextScorePresenter>& type) {
    type.field("text", &TextScorePresenter::text).field("format", &TextScorePresenter::format);
}

// The value stays a double, so 12.5 with format "Best {}" shows "Best 12.5".
void TextScorePresenter::updateScorePresenting(double value) {
    text.require().setText(formatText(format, Varnel::Tools::NumberText::format(value)));
}

} // namespace Tessaro::UI::Presenter

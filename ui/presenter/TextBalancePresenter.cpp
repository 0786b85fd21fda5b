/*
 * Turns the balance into number text, sets it into the configured words and writes the result to
 * the text.
 */
#include "ui/presenter/TextBalancePresenter.h"

#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"
#include "ui/presenter/TextFormat.h"

namespace Tessaro::UI::Presenter {

void TextBalancePresenter::describe(Platform::Serialization::TypeBuilder<TextBalancePresenter>& type) {
    type.field("text", &TextBalancePresenter::text).field("format", &TextBalancePresenter::format);
}

// The second argument is ignored: with format "Coins {}", a balance of 12 shows "Coins 12".
void TextBalancePresenter::updateBalancePresenting(int balance, int /*amount*/) {
    text.require().setText(formatText(format, Varnel::Tools::NumberText::format(balance)));
}

} // namespace Tessaro::UI::Presenter

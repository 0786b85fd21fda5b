#include "ui/presenter/TextBalancePresenter.h"

#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void TextBalancePresenter::describe(Platform::Serialization::TypeBuilder<TextBalancePresenter>& type) {
    type.field("text", &TextBalancePresenter::text);
}

void TextBalancePresenter::updateBalancePresenting(int balance, int /*amount*/) {
    text.require().setText(Varnel::Tools::NumberText::format(balance));
}

} // namespace Tessaro::UI::Presenter

#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"
#include "ui/presenter/BalancePresenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Writes the balance as a whole number into a text.
class TextBalancePresenter : public BalancePresenter {
public:
    Platform::Ref<Platform::Text> text;
    std::string format; // words around the value, "{}" standing for it; empty: the value alone

    static void describe(Platform::Serialization::TypeBuilder<TextBalancePresenter>& type);

    void updateBalancePresenting(int balance, int amount) override;
};

} // namespace Tessaro::UI::Presenter

#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <string>

namespace Tessaro::UI {

// Sells revives for coins through the catalogue's purchase: the price is the store's, and a
// purchase the coins do not cover is refused with a message and changes nothing. The balances and
// the price are shown by presenters.
class ReviveShop : public BehaviourBase {
public:
    // How long the message of a purchase stays up, in seconds of game time.
    static constexpr float MESSAGE_SECONDS = 3.0f;

    Platform::Ref<Platform::Text> message; // what came of the last purchase; may be missing

    static void describe(Platform::Serialization::TypeBuilder<ReviveShop>& type);

    // True when a revive was bought.
    bool buyRevive();

private:
    void say(const std::string& text);

    Platform::RoutineHandle hideMessage_;
};

} // namespace Tessaro::UI

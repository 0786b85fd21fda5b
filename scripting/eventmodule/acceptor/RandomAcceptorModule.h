#pragma once

#include "library/tools/CommonTools.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/acceptor/AbstractAcceptorModule.h"

namespace Tessaro::EventModule::Acceptor {

// Accepts when a draw r in [0, 1) is at least `probability`: 0 passes everything, 1 nothing.
class RandomAcceptorModule : public AbstractAcceptorModule<AbstractEventModule> {
public:
    float probability = 0.0f;

    static void describe(Platform::Serialization::TypeBuilder<RandomAcceptorModule>& type);

    bool isEventAccepted() override {
        return Varnel::Tools::CommonTools::random().nextDouble() >= static_cast<double>(probability);
    }
};

} // namespace Tessaro::EventModule::Acceptor

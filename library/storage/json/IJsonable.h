#pragma once

#include "platform/serialization/Json.h"

#include <memory>

namespace Varnel::Storage::Json {

using JsonObject = Platform::Serialization::Json;

// Something kept as a JSON object it shares: toJson gives that object itself, loadFromJson adopts the
// given one.
class IJsonable {
public:
    virtual ~IJsonable() = default;
    virtual std::shared_ptr<JsonObject> toJson() = 0;
    virtual void loadFromJson(std::shared_ptr<JsonObject> json) = 0;
};

} // namespace Varnel::Storage::Json

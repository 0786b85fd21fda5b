#pragma once

#include "library/tools/NumberText.h"
#include "platform/serialization/Json.h"

#include <cstdint>
#include <string>

namespace Varnel::Storage {

class IKeyValueStorage;

// Numbers, booleans and JSON kept as text in a key-value storage (number text as NumberText writes
// it). A default is turned into text and handed to the storage as its default, so an absent key
// gives the default back; a stored text that does not parse is a FormatException.
class IKeyValueStorageExtension {
public:
    IKeyValueStorageExtension() = delete;
    using Json = Platform::Serialization::Json;
    using Decimal = Tools::NumberText::Decimal;

    static void storeInt(IKeyValueStorage& storage, const std::string& key, int value);
    static void storeLong(IKeyValueStorage& storage, const std::string& key, std::int64_t value);
    static void storeFloat(IKeyValueStorage& storage, const std::string& key, float value);
    static void storeDouble(IKeyValueStorage& storage, const std::string& key, double value);
    static void storeDecimal(IKeyValueStorage& storage, const std::string& key, Decimal value);
    static void storeBool(IKeyValueStorage& storage, const std::string& key, bool value);
    // The object's compact JSON text.
    static void storeJson(IKeyValueStorage& storage, const std::string& key, const Json& value);

    static int getInt(IKeyValueStorage& storage, const std::string& key, int defaultValue);
    static std::int64_t getLong(IKeyValueStorage& storage, const std::string& key, std::int64_t defaultValue);
    static float getFloat(IKeyValueStorage& storage, const std::string& key, float defaultValue);
    static double getDouble(IKeyValueStorage& storage, const std::string& key, double defaultValue);
    static Decimal getDecimal(IKeyValueStorage& storage, const std::string& key, Decimal defaultValue);
    static bool getBool(IKeyValueStorage& storage, const std::string& key, bool defaultValue);

    // The stored text read through the game's one JSON reader (its size and nesting limits hold
    // whatever is asked here). An absent key or empty text gives null. maxDepth > 0 keeps that many
    // levels of lists and objects: values deeper down are kept as their compact JSON text when
    // storeExcessLevels is set, else left out (null). strict refuses anything after the value; without
    // it the first value is taken and the rest ignored. Malformed text is a FormatException naming the
    // key.
    static Json getJson(IKeyValueStorage& storage, const std::string& key, int maxDepth = 0,
                        bool storeExcessLevels = false, bool strict = true);
};

} // namespace Varnel::Storage

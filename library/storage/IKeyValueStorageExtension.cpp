/*
 * Converts typed values to text on the way into a key-value storage and parses them on the way
 * out. The getters for numbers and booleans turn the default into text too, so whichever text the
 * storage answers with, stored or default, goes through the same parser. JSON takes a longer path:
 * the whole text is parsed first, then the tree is cut to the depth asked for. Nothing is kept
 * here between calls.
 */
#include "library/storage/IKeyValueStorageExtension.h"

#include "library/storage/IKeyValueStorage.h"
#include "platform/serialization/SceneFormat.h"

namespace Varnel::Storage {

using Tools::NumberText;

namespace {

// A storage may answer with no value even though a default was given, as for a key marked for
// removal. That becomes empty text, which the caller's parser then has to judge; the default is
// not used in its place.
std::string stored(IKeyValueStorage& storage, const std::string& key, const std::string& defaultText) {
    return storage.getValue(key, defaultText).value_or(std::string());
}

// Cuts the document off below maxDepth levels of containers.
void limitDepth(IKeyValueStorageExtension::Json& value, int levelsLeft, bool storeExcessLevels) {
    // Plain values stay at any depth; only lists and objects use up levels.
    if (!value.is_structured()) {
        return;
    }
    // With maxDepth 1, {"a":[1,2],"b":3} enters with one level left, so the object stays. Its list
    // arrives here with none left and becomes the text "[1,2]", or null without storeExcessLevels;
    // 3 is untouched.
    if (levelsLeft == 0) {
        value = storeExcessLevels ? IKeyValueStorageExtension::Json(value.dump()) : IKeyValueStorageExtension::Json();
        return;
    }
    // Children are taken by reference, so the cut happens inside the document itself. The level
    // count falls by one per call, which bounds the recursion by maxDepth.
    for (auto& child : value) {
        limitDepth(child, levelsLeft - 1, storeExcessLevels);
    }
}

} // namespace

void IKeyValueStorageExtension::storeInt(IKeyValueStorage& storage, const std::string& key, int value) {
    storage.storeValue(key, NumberText::format(value));
}
void IKeyValueStorageExtension::storeLong(IKeyValueStorage& storage, const std::string& key, std::int64_t value) {
    storage.storeValue(key, NumberText::format(value));
}
void IKeyValueStorageExtension::storeFloat(IKeyValueStorage& storage, const std::string& key, float value) {
    storage.storeValue(key, NumberText::format(value));
}
void IKeyValueStorageExtension::storeDouble(IKeyValueStorage& storage, const std::string& key, double value) {
    storage.storeValue(key, NumberText::format(value));
}
void IKeyValueStorageExtension::storeDecimal(IKeyValueStorage& storage, const std::string& key, Decimal value) {
    storage.storeValue(key, NumberText::formatDecimal(value));
}
void IKeyValueStorageExtension::storeBool(IKeyValueStorage& storage, const std::string& key, bool value) {
    storage.storeValue(key, NumberText::format(value));
}
void IKeyValueStorageExtension::storeJson(IKeyValueStorage& storage, const std::string& key, const Json& value) {
    storage.storeValue(key, value.dump());
}

// Format and parse have to be exact inverses for each type, because an absent key sends the
// default through both: 7 goes out as text and must come back as 7.
int IKeyValueStorageExtension::getInt(IKeyValueStorage& storage, const std::string& key, int defaultValue) {
    return NumberText::parseInt(stored(storage, key, NumberText::format(defaultValue)));
}
std::int64_t IKeyValueStorageExtension::getLong(IKeyValueStorage& storage, const std::string& key,
                                                std::int64_t defaultValue) {
    return NumberText::parseLong(stored(storage, key, NumberText::format(defaultValue)));
}
float IKeyValueStorageExtension::getFloat(IKeyValueStorage& storage, const std::string& key, float defaultValue) {
    return NumberText::parseFloat(stored(storage, key, NumberText::format(defaultValue)));
}
double IKeyValueStorageExtension::getDouble(IKeyValueStorage& storage, const std::string& key, double defaultValue) {
    return NumberText::parseDouble(stored(storage, key, NumberText::format(defaultValue)));
}
IKeyValueStorageExtension::Decimal IKeyValueStorageExtension::getDecimal(IKeyValueStorage& storage,
                                                                         const std::string& key, Decimal defaultValue) {
    return NumberText::parseDecimal(stored(storage, key, NumberText::formatDecimal(defaultValue)));
}
bool IKeyValueStorageExtension::getBool(IKeyValueStorage& storage, const std::string& key, bool defaultValue) {
    return NumberText::parseBool(stored(storage, key, NumberText::format(defaultValue)));
}

IKeyValueStorageExtension::Json IKeyValueStorageExtension::getJson(IKeyValueStorage& storage, const std::string& key,
                                                                   int maxDepth, bool storeExcessLevels, bool strict) {
    // The default is empty text, so an absent key, a key without a value and an empty value all
    // look alike and return null before the parser could reject them as malformed.
    const std::string text = storage.getValue(key, std::string()).value_or(std::string());
    if (text.empty()) {
        return Json();
    }
    Json document = Platform::Serialization::SceneFormat::parse(text, key, strict);
    // Zero or a negative maxDepth leaves the document whole. The cut comes after parsing, so a
    // small maxDepth does not help text that the reader itself refuses.
    if (maxDepth > 0) {
        limitDepth(document, maxDepth, storeExcessLevels);
    }
    return document;
}

} // namespace Varnel::Storage

/*
 * Holds the lookups of the registry and of its type and enumeration entries. Types are registered
 * through insert, which owns each entry and indexes it by full name, short name and C++ type.
 * Field and operation searches then follow the base pointers from a type upwards, so a derived
 * declaration hides a base's of the same name.
 */
#include "platform/serialization/TypeRegistry.h"

#include <vector>

namespace Platform::Serialization {

// The match is exact, case included. An empty result means unknown, since 0 can be a real value.
std::optional<int> EnumInfo::parse(std::string_view name) const {
    for (const auto& [value, text] : values) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// A number without a name comes back as its digits, so 7 gives "7". If two names share a number,
// the first declared wins.
std::string EnumInfo::nameOf(int value) const {
    for (const auto& [number, text] : values) {
        if (number == value) {
            return text;
        }
    }
    return std::to_string(value);
}

std::string EnumInfo::valueList() const {
    return joinNames(values, [](const auto& entry) { return entry.second; });
}

// On entry owner must point to an object of this type. On success it points to the level that
// declares the field, which is the type the field's read function casts it to. After a nullptr
// result it has moved to the topmost base and must not be used as the original.
const FieldInfo* TypeInfo::findField(std::string_view name, void*& owner) const {
    for (const TypeInfo* level = this; level; level = level->base) {
        for (const auto& field : level->fields) {
            if (field.name == name) {
                return &field;
            }
        }
        // The conversion can change the address under multiple inheritance, so each step up needs
        // its own. toBase is null where there is no base.
        if (level->base) {
            owner = level->toBase(owner);
        }
    }
    return nullptr;
}

// No pointer is converted here, because invoke checks and casts its target itself.
const OperationInfo* TypeInfo::findOperation(std::string_view name) const {
    for (const TypeInfo* level = this; level; level = level->base) {
        for (const auto& op : level->operations) {
            if (op.name == name) {
                return &op;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> TypeInfo::fieldNames() const {
    std::vector<std::string> names;
    for (const TypeInfo* level = this; level; level = level->base) {
        for (const auto& field : level->fields) {
            names.push_back(field.name);
        }
    }
    return names;
}

std::vector<std::string> TypeInfo::operationNames() const {
    std::vector<std::string> names;
    for (const TypeInfo* level = this; level; level = level->base) {
        for (const auto& op : level->operations) {
            names.push_back(op.name);
        }
    }
    return names;
}

// A type counts as deriving from itself. Only bases given at registration are followed, whatever
// the C++ class inherits.
bool TypeInfo::derivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* level = this; level; level = level->base) {
        if (level == &other) {
            return true;
        }
    }
    return false;
}

TypeRegistry::TypeRegistry() = default;

TypeBuilder<SceneObject> TypeRegistry::sceneObject() {
    if (!sceneObjectType_) {
        sceneObjectType_ = &add<SceneObject, void>(TypeInfo::Kind::SceneObject);
    }
    // Later calls return a builder on the same entry, so descriptions add up; adding the type
    // again would throw in insert.
    return TypeBuilder<SceneObject>(*this, const_cast<TypeInfo&>(*sceneObjectType_));
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    // Checked before any index changes, so a refused type leaves the registry as it was.
    if (byType_.count(info->type)) {
        throw InvalidOperationException("type " + info->fullName + " is registered twice");
    }
    TypeInfo& added = *info;
    byFullName_[added.fullName] = &added;
    byShortName_.emplace(added.shortName, &added);
    byType_[added.type] = &added;
    // Growing the vector moves the owning pointers, not the entries, so the indexes and base
    // pointers stay valid.
    types_.push_back(std::move(info));
    return added;
}

const TypeInfo* TypeRegistry::findType(std::string_view name) const {
    if (auto it = byFullName_.find(name); it != byFullName_.end()) {
        return it->second;
    }
    auto [first, last] = byShortName_.equal_range(name);
    // Two types with the short name "Door" make it resolve to nullptr; their full names still
    // work.
    if (first != last && std::next(first) == last) {
        return first->second;
    }
    return nullptr;
}

// Meant for a name findType could not resolve. Unknown and unique names give an empty string, and
// the text starts with a space so it can be appended to a message.
std::string TypeRegistry::ambiguity(std::string_view shortName) const {
    auto [first, last] = byShortName_.equal_range(shortName);
    if (first == last || std::next(first) == last) {
        return {};
    }
    std::vector<std::string> matches;
    for (auto it = first; it != last; ++it) {
        matches.push_back(it->second->fullName);
    }
    return " (the short name is ambiguous: " + joinNames(matches) + ")";
}

const TypeInfo* TypeRegistry::findType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
    auto it = enumsByType_.find(type);
    return it == enumsByType_.end() ? nullptr : it->second;
}

} // namespace Platform::Serialization

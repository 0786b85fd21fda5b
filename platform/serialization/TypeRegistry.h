#pragma once

#include "platform/Component.h"
#include "platform/Errors.h"
#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"
#include "platform/serialization/Json.h"
#include "platform/serialization/ReadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace Platform::Serialization {

class TypeRegistry;

// The argument of a scene-event operation: none or one simple value (enumerations travel as their number).
using Arg = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, glm::quat>;
enum class ArgKind { None, Bool, Int, Float, String, Enum, Vector3, Rotation };

struct EnumInfo {
    std::string fullName;
    std::string shortName;
    std::type_index type;
    std::vector<std::pair<int, std::string>> values; // in declaration order

    std::optional<int> parse(std::string_view name) const;
    std::string nameOf(int value) const;
    std::string valueList() const; // "OPEN, CLOSED, OPENING, CLOSING"
};

struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field of owner (a pointer to the declaring type).
    std::function<void(void* owner, const Json& value, ReadContext& context)> read;
    std::function<Json(const TypeRegistry&)> schema;
    // A file must give it (asset records; scene components leave every field out at will).
    bool required = false;
};

// A kind of content file that is one registered record beside its "format" (animation clips and
// state machines, say); the schema describes each kind under its name.
struct DocumentInfo {
    std::string name;  // "clip"
    std::string files; // where such files live, for the schema's reader
    std::type_index record;
    int format = 1; // the newest format the game reads
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::optional<std::type_index> enumType;
    // Target is an object of the declaring type (checked inside).
    std::function<void(Object& target, const Arg& arg)> invoke;
};

struct TypeInfo {
    enum class Kind { SceneObject, Component, Record };

    std::string fullName;
    std::string shortName;
    std::type_index type;
    Kind kind = Kind::Component;
    const TypeInfo* base = nullptr;
    // Converts a pointer to this type into a pointer to the base type.
    void* (*toBase)(void*) = nullptr;
    // Engine objects of this type (or a subclass) seen as this type, or nullptr.
    void* (*fromObject)(Object&) = nullptr;
    // Makes a new component of this type; empty for abstract types and records.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Walk this type and its bases; the pointer is converted to each level's type.
    const FieldInfo* findField(std::string_view name, void*& owner) const;
    const OperationInfo* findOperation(std::string_view name) const;
    std::vector<std::string> fieldNames() const;
    std::vector<std::string> operationNames() const;
    bool derivesFrom(const TypeInfo& other) const;
};

// How values of a C++ type are read from scene files and described in the schema.
template <class V, class Enable = void>
struct Codec;

template <class T>
class TypeBuilder;

// A class describes its own fields and operations beside its definition, with
//     static void describe(Platform::Serialization::TypeBuilder<Self>& type);
// (declared through platform/serialization/Describe.h, defined in its source file); registering
// the class calls it. A class without one only inherits its base's description.
template <class T>
concept SelfDescribing = requires(TypeBuilder<T>& type) {
    T::describe(type);
};

// Every component, record and enumeration that scene files can name. Each subsystem registers its
// own types through one function that lists them; names come from the C++ types (full dotted name
// and short name).
class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    template <class T, class Base = void>
    TypeBuilder<T> component() {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        TypeInfo& info = add<T, Base>(TypeInfo::Kind::Component);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return described<T>(info);
    }

    template <class T, class Base = void>
    TypeBuilder<T> record() {
        return described<T>(add<T, Base>(TypeInfo::Kind::Record));
    }

    // Scene objects themselves (listeners without a component call these operations).
    TypeBuilder<SceneObject> sceneObject();

    template <class E>
    void enumeration(std::vector<std::pair<E, std::string>> values) {
        static_assert(std::is_enum_v<E>);
        auto info = std::make_unique<EnumInfo>(
            EnumInfo{TypeName::fullOf<E>(), TypeName::briefOf<E>(), std::type_index(typeid(E)), {}});
        for (auto& [value, name] : values) {
            info->values.emplace_back(static_cast<int>(value), std::move(name));
        }
        if (const EnumInfo* known = findEnum(info->type)) {
            // An engine enumeration a game subsystem registers as well: one entry, the same names.
            if (known->values != info->values) {
                throw InvalidOperationException("enumeration " + info->fullName +
                                                " is registered twice with different value names");
            }
            return;
        }
        enumsByType_[info->type] = info.get();
        enums_.push_back(std::move(info));
    }

    // A contiguous enumeration named by its extension's getName, so the two cannot drift apart.
    template <class E, class NameOf>
    void enumeration(E first, E last, NameOf nameOf) {
        std::vector<std::pair<E, std::string>> values;
        for (int value = static_cast<int>(first); value <= static_cast<int>(last); ++value) {
            values.emplace_back(static_cast<E>(value), nameOf(static_cast<E>(value)));
        }
        enumeration<E>(std::move(values));
    }
    // An enumeration with gaps in its numbers, named by its name function.
    template <class E, class NameOf>
    void enumeration(std::span<const E> valuesInOrder, NameOf nameOf) {
        std::vector<std::pair<E, std::string>> values;
        for (E value : valuesInOrder) {
            values.emplace_back(value, nameOf(value));
        }
        enumeration<E>(std::move(values));
    }

    // By full or short name; nullptr when unknown. A short name two types share is ambiguous:
    // ambiguity() then lists them.
    const TypeInfo* findType(std::string_view name) const;
    std::string ambiguity(std::string_view shortName) const;
    const TypeInfo* findType(std::type_index type) const;
    const TypeInfo* sceneObjectType() const { return sceneObjectType_; }
    const EnumInfo* findEnum(std::type_index type) const;

    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    const std::vector<std::unique_ptr<EnumInfo>>& enums() const { return enums_; }

    // Files of this kind are one record of type T (registered with record<T>()) and a "format".
    template <class T>
    void document(std::string name, std::string files, int format) {
        documents_.push_back(DocumentInfo{std::move(name), std::move(files), std::type_index(typeid(T)), format});
    }
    const std::vector<DocumentInfo>& documents() const { return documents_; }

private:
    template <class T>
    TypeBuilder<T> described(TypeInfo& info);

    template <class T, class Base>
    TypeInfo& add(TypeInfo::Kind kind) {
        auto info = std::make_unique<TypeInfo>(TypeInfo{TypeName::fullOf<T>(),
                                                        TypeName::briefOf<T>(),
                                                        std::type_index(typeid(T)),
                                                        kind,
                                                        nullptr,
                                                        nullptr,
                                                        nullptr,
                                                        {},
                                                        {},
                                                        {}});
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            info->base = findType(std::type_index(typeid(Base)));
            if (!info->base) {
                throw InvalidOperationException("type " + info->fullName + " is registered before its base " +
                                                TypeName::fullOf<Base>());
            }
            info->toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        if constexpr (std::is_base_of_v<Object, T> && std::is_polymorphic_v<T>) {
            info->fromObject = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
        }
        return insert(std::move(info));
    }
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byFullName_;
    std::multimap<std::string, TypeInfo*, std::less<>> byShortName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::vector<std::unique_ptr<EnumInfo>> enums_;
    std::map<std::type_index, EnumInfo*> enumsByType_;
    std::vector<DocumentInfo> documents_;
    const TypeInfo* sceneObjectType_ = nullptr;
};

// The kind of argument a value of type A passes as; None for types scene events cannot pass.
template <class A>
constexpr ArgKind passableKindOf() {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_enum_v<V>) {
        return ArgKind::Enum;
    } else if constexpr (std::is_integral_v<V>) {
        return ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<V>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        return ArgKind::Vector3;
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        return ArgKind::Rotation;
    } else {
        return ArgKind::None;
    }
}

// The kind of argument an operation parameter of type A takes.
template <class A>
constexpr ArgKind argKindOf() {
    constexpr ArgKind kind = passableKindOf<A>();
    static_assert(kind != ArgKind::None,
                  "scene-event operations take a bool, number, text, enumeration, vector or rotation");
    return kind;
}

template <class A>
std::decay_t<A> fromArg(const Arg& arg) {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return std::get<bool>(arg);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<V>(std::get<int>(arg));
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<V>(std::get<int>(arg));
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<V>(std::get<float>(arg));
    } else {
        return std::get<V>(arg);
    }
}

template <class A>
Arg toArg(const A& value) {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, bool>) {
        return Arg(value);
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        return Arg(static_cast<int>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        return Arg(static_cast<float>(value));
    } else {
        return Arg(value);
    }
}

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // A public data member (of T or of one of its bases).
    template <class V, class C>
    TypeBuilder& field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [member](void* owner, const Json& value, ReadContext& context) {
                                             Codec<V>::read(static_cast<T*>(owner)->*member, value, context);
                                         },
                                         [](const TypeRegistry& registry) { return Codec<V>::schema(registry); }});
        return *this;
    }

    // A value behind a getter and a setter; an error the setter raises becomes a file error.
    template <class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [getter, setter](void* owner, const Json& value, ReadContext& context) {
                                             T& target = *static_cast<T*>(owner);
                                             V current = std::invoke(getter, target);
                                             Codec<V>::read(current, value, context);
                                             try {
                                                 std::invoke(setter, target, current);
                                             } catch (const Exception& error) {
                                                 context.fail(error.what());
                                             }
                                         },
                                         [](const TypeRegistry& registry) { return Codec<V>::schema(registry); }});
        return *this;
    }

    // The field or property just added must be in the file; a missing one is reported at its object.
    TypeBuilder& required() {
        info_.fields.back().required = true;
        return *this;
    }

    // An operation scene events may call: no argument, or one simple one.
    template <class R, class C>
    TypeBuilder& operation(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::None, std::nullopt,
                                                 [method](Object& target, const Arg&) { (self(target).*method)(); }});
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& operation(std::string name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo op{std::move(name), argKindOf<A>(), std::nullopt,
                         [method](Object& target, const Arg& arg) { (self(target).*method)(fromArg<A>(arg)); }};
        if constexpr (std::is_enum_v<std::decay_t<A>>) {
            op.enumType = std::type_index(typeid(std::decay_t<A>));
        }
        info_.operations.push_back(std::move(op));
        return *this;
    }
    // An operation written as a function of the target.
    TypeBuilder& operation(std::string name, void (*function)(T&)) {
        info_.operations.push_back(OperationInfo{std::move(name), ArgKind::None, std::nullopt,
                                                 [function](Object& target, const Arg&) { function(self(target)); }});
        return *this;
    }
    template <class A>
    TypeBuilder& operation(std::string name, void (*function)(T&, A)) {
        OperationInfo op{std::move(name), argKindOf<A>(), std::nullopt,
                         [function](Object& target, const Arg& arg) { function(self(target), fromArg<A>(arg)); }};
        if constexpr (std::is_enum_v<std::decay_t<A>>) {
            op.enumType = std::type_index(typeid(std::decay_t<A>));
        }
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Not made from files directly (a base that only lends its fields).
    TypeBuilder& abstractType() {
        info_.create = nullptr;
        return *this;
    }

private:
    static T& self(Object& target) {
        T* typed = dynamic_cast<T*>(&target);
        if (!typed) {
            throw InvalidOperationException("scene-event target is not a " + TypeName::fullOf<T>());
        }
        return *typed;
    }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::described(TypeInfo& info) {
    TypeBuilder<T> builder(*this, info);
    if constexpr (SelfDescribing<T>) {
        T::describe(builder);
    }
    return builder;
}

} // namespace Platform::Serialization

// Registering a field needs the codec of its type.
#include "platform/serialization/Codec.h" // IWYU pragma: export

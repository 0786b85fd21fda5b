/*
 * Maps C++ types to JSON through Codec<T>: read checks a value and stores it, and schema describes
 * the accepted form. Containers apply the codec of their element type, while enumerations and
 * records pass a type_index to shared functions. A type that no specialization matches falls to
 * the primary template near the end and is treated as a registered record. References and event
 * listeners are checked for form at once but resolved in closures queued with context.later. Those
 * closures hold the address of the field and of the context, so both must stay in place until the
 * queue has run.
 */
#pragma once

#include "platform/Curve.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Platform::Serialization {

// ---- plain values ----

template <>
struct Codec<bool> {
    static void read(bool& out, const Json& value, ReadContext& context) {
        if (!value.is_boolean()) {
            context.fail("expected true or false, got " + describe(value));
        }
        out = value.get<bool>();
    }
    static Json schema(const TypeRegistry&) { return {{"type", "boolean"}}; }
};

template <>
struct Codec<int> {
    static void read(int& out, const Json& value, ReadContext& context) {
        const std::optional<int> number = wholeInt(value);
        if (!number) {
            context.fail("expected a whole number, got " + describe(value));
        }
        out = *number;
    }
    static Json schema(const TypeRegistry&) { return {{"type", "integer"}}; }
};

// Layer masks: a number, or a list of layer names and numbers.
template <>
struct Codec<std::uint32_t> {
    static void read(std::uint32_t& out, const Json& value, ReadContext& context);
    static Json schema(const TypeRegistry&) {
        return {{"oneOf", Json::array({Json{{"type", "integer"}, {"minimum", 0}},
                                       Json{{"type", "array"}, {"items", {{"type", {"string", "integer"}}}}}})}};
    }
};

// Whole numbers in the file are accepted as well, so 2 reads as 2.0.
template <class V>
struct Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void read(V& out, const Json& value, ReadContext& context) {
        if (!value.is_number()) {
            context.fail("expected a number, got " + describe(value));
        }
        out = value.get<V>();
    }
    static Json schema(const TypeRegistry&) { return {{"type", "number"}}; }
};

template <>
struct Codec<std::string> {
    static void read(std::string& out, const Json& value, ReadContext& context) {
        if (!value.is_string()) {
            context.fail("expected a text, got " + describe(value));
        }
        out = value.get<std::string>();
    }
    static Json schema(const TypeRegistry&) { return {{"type", "string"}}; }
};

// Vectors are lists of numbers; four-component ones also take a colour as "#RRGGBB" or "#RRGGBBAA".
void readFloats(float* out, int count, const Json& value, ReadContext& context);
void readColor(glm::vec4& out, const Json& value, ReadContext& context);
Json floatsSchema(int count);

template <>
struct Codec<glm::vec2> {
    // &out.x is used as the start of an array, which relies on glm keeping the components side by
    // side in order. The count must match the vector's size, or readFloats would write past it.
    static void read(glm::vec2& out, const Json& value, ReadContext& context) { readFloats(&out.x, 2, value, context); }
    static Json schema(const TypeRegistry&) { return floatsSchema(2); }
};
template <>
struct Codec<glm::vec3> {
    static void read(glm::vec3& out, const Json& value, ReadContext& context) { readFloats(&out.x, 3, value, context); }
    static Json schema(const TypeRegistry&) { return floatsSchema(3); }
};
template <>
struct Codec<glm::vec4> {
    static void read(glm::vec4& out, const Json& value, ReadContext& context) { readColor(out, value, context); }
    static Json schema(const TypeRegistry&) {
        // The pattern and the check in readColor state the same rule, so a change to one needs the
        // other.
        return {{"oneOf", Json::array({floatsSchema(4),
                                       Json{{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}}})}};
    }
};
// Rotations are written as Euler angles in degrees (roll about z, then pitch about x, then yaw about y).
template <>
struct Codec<glm::quat> {
    static void read(glm::quat& out, const Json& value, ReadContext& context);
    // Three, not four: the file holds angles, not quaternion components.
    static Json schema(const TypeRegistry&) { return floatsSchema(3); }
};

// A key as [time, value] or [time, value, inTangent, outTangent].
template <>
struct Codec<Keyframe> {
    static void read(Keyframe& out, const Json& value, ReadContext& context);
    static Json schema(const TypeRegistry&);
};

// A list of keys, or one of the ready shapes: {"linear": [ts, vs, te, ve]}, {"easeInOut": [ts, vs, te, ve]}.
template <>
struct Codec<Curve> {
    static void read(Curve& out, const Json& value, ReadContext& context);
    static Json schema(const TypeRegistry&);
};

// ---- enumerations, by value name ----

std::string enumSchemaName(const EnumInfo& info);
int readEnum(std::type_index type, const Json& value, ReadContext& context);
Json enumSchema(std::type_index type, const TypeRegistry& registry);

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& out, const Json& value, ReadContext& context) {
        // Values travel as int between the registry and the enumeration, so those of E have to fit
        // in one.
        out = static_cast<E>(readEnum(std::type_index(typeid(E)), value, context));
    }
    static Json schema(const TypeRegistry& registry) { return enumSchema(std::type_index(typeid(E)), registry); }
};

// ---- containers ----

template <class V>
struct Codec<std::vector<V>> {
    static void read(std::vector<V>& out, const Json& value, ReadContext& context) {
        if (!value.is_array()) {
            context.fail("expected a list, got " + describe(value));
        }
        // Clearing first makes resize build every element anew; with resize alone, old elements
        // would keep their values for fields that the file leaves out.
        out.clear();
        out.resize(value.size()); // elements stay put from here on: references fix up into them later
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto segment = context.at(i);
            Codec<V>::read(out[i], value[i], context);
        }
    }
    static Json schema(const TypeRegistry& registry) {
        return {{"type", "array"}, {"items", Codec<V>::schema(registry)}};
    }
};

template <class V>
struct Codec<std::optional<V>> {
    static void read(std::optional<V>& out, const Json& value, ReadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        // Starts from a new default value, so nothing of an earlier one shows through where the
        // file leaves fields out.
        out.emplace();
        Codec<V>::read(*out, value, context);
    }
    static Json schema(const TypeRegistry& registry) {
        return {{"oneOf", Json::array({Json{{"type", "null"}}, Codec<V>::schema(registry)})}};
    }
};

template <class V>
struct Codec<std::unique_ptr<V>> {
    static void read(std::unique_ptr<V>& out, const Json& value, ReadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        // An existing object is read into rather than replaced, so pointers to it stay valid and
        // fields absent from the file keep their values, unlike with optional above.
        if (!out) {
            out = std::make_unique<V>();
        }
        Codec<V>::read(*out, value, context);
    }
    static Json schema(const TypeRegistry& registry) { return Codec<V>::schema(registry); }
};

// ---- references: "id", or {"id": "...", "type": "..."} for a component of a given type ----

struct ReferenceText {
    std::string id;
    std::string type; // empty: the field's own type
};
ReferenceText readReferenceText(const Json& value, ReadContext& context);
Json referenceSchema();
// The object named by id, or a component on it of the given type that is also a `wanted`; the
// error names what is missing.
Object* resolveReference(const ReferenceText& reference, const std::type_info& wanted, bool wantsSceneObject,
                         void* (*asWanted)(Object&), ReadContext& context, std::string& error);

// Checks the form now and looks the object up when the queued closure runs, so the id need not be
// known to the scope yet. A null clears the reference at once; otherwise out keeps its earlier
// value until then.
template <class T>
struct Codec<Ref<T>> {
    static void read(Ref<T>& out, const Json& value, ReadContext& context) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        ReferenceText reference = readReferenceText(value, context);
        IdScope* scope = &context.scope();
        std::string file = context.file();
        // With an empty text, message gives the place alone. It is taken now because the path will
        // have changed by the time the closure runs.
        std::string where = context.message("");
        // out is held by reference, so the field must not move before this runs; the vector codec
        // sizes its storage before reading elements for that reason.
        context.later([&out, reference, scope, file, where, &context] {
            // Puts the saved file and scope back in force, as resolveReference takes the scope
            // from the context.
            auto switched = context.enter(file, *scope);
            std::string error;
            // The lambda captures nothing, so it converts to the plain function pointer that
            // resolveReference takes. The cast has to be written here, where T is known.
            Object* found = resolveReference(
                reference, typeid(T), std::is_same_v<T, SceneObject>,
                [](Object& o) -> void* { return dynamic_cast<T*>(&o); }, context, error);
            if (!found) {
                // Thrown directly rather than through fail, because the place must come from where
                // and not from the context's present path.
                throw SceneFileError(where + error);
            }
            out = Ref<T>(dynamic_cast<T*>(found));
        });
    }
    static Json schema(const TypeRegistry&) { return referenceSchema(); }
};

// ---- scene events: a list of {target, component, method, arg} ----

struct ListenerText {
    std::string target;
    // Empty: the operation belongs to the target object itself.
    std::string component;
    std::string method;
    // Unset: the event's own argument is passed if the chosen operation takes it; otherwise the
    // operation must need none.
    std::optional<Json> arg;
};
ListenerText readListenerText(const Json& value, ReadContext& context);
Json listenerListSchema();

// What a listener resolves to: the target object (or component), the operation and its argument.
struct BoundListener {
    // Null after bindListener means that binding failed.
    Object* target = nullptr;
    std::function<void(Object&, const Arg&)> invoke;
    Arg staticArg;
    bool dynamic = false; // passes the event's argument
    std::string description;
};
// eventArg: the kind of the event's one argument (None for events without one).
BoundListener bindListener(const ListenerText& listener, ArgKind eventArg, std::optional<std::type_index> eventEnum,
                           ReadContext& context, std::string& error);

// Overload resolution answers whether a type is a scene event: a pointer to SceneEvent<A...>, or
// to a class publicly derived from one, prefers this overload, and other pointers land on the
// ellipsis. Both are used only inside decltype, so they need no bodies.
template <class... A>
std::true_type isSceneEventImpl(const SceneEvent<A...>*);
std::false_type isSceneEventImpl(...);
template <class V>
inline constexpr bool IsSceneEvent = decltype(isSceneEventImpl(std::declval<V*>()))::value;

// Checks each listener's text at once and queues one closure per listener to bind it, so an error
// names the entry it came from. Listeners the event already has are not removed here.
template <class... A>
void readSceneEvent(SceneEvent<A...>& event, const Json& value, ReadContext& context) {
    static_assert(sizeof...(A) <= 1, "scene events carry at most one argument");
    if (!value.is_array()) {
        context.fail("expected a list of listeners, got " + describe(value));
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto segment = context.at(i);
        ListenerText listener = readListenerText(value[i], context);
        IdScope* scope = &context.scope();
        std::string file = context.file();
        std::string where = context.message("");
        context.later([&event, listener, scope, file, where, &context] {
            auto switched = context.enter(file, *scope);
            ArgKind eventArg = ArgKind::None;
            std::optional<std::type_index> eventEnum;
            if constexpr (sizeof...(A) == 1) {
                using First = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                eventArg = passableKindOf<First>();
                if constexpr (std::is_enum_v<First>) {
                    // Enumerations share one ArgKind, so the type itself goes along for
                    // bindListener to compare.
                    eventEnum = std::type_index(typeid(First));
                }
            }
            std::string error;
            BoundListener bound = bindListener(listener, eventArg, eventEnum, context, error);
            if (!bound.target) {
                throw SceneFileError(where + error);
            }
            // The listener keeps a Ref rather than the raw pointer, so that each call can ask
            // whether the target is still there; if get gives null, nothing is invoked.
            Ref<Object> target(bound.target);
            auto invoke = bound.invoke;
            Arg staticArg = bound.staticArg;
            const bool dynamic = bound.dynamic;
            event.addDataListener(
                target,
                // By copy, as used: without an argument the event never reads dynamic.
                [=](const A&... args) {
                    if (Object* live = target.get()) {
                        if constexpr (sizeof...(A) == 1) {
                            using First = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                            // Decided at compile time, so toArg is not instantiated for an
                            // argument type without a passable kind. Such an event goes on to
                            // staticArg below.
                            if constexpr (passableKindOf<First>() != ArgKind::None) {
                                if (dynamic) {
                                    invoke(*live, toArg(args...));
                                    return;
                                }
                            }
                        }
                        // Also serves operations without an argument, which receive the default
                        // Arg.
                        invoke(*live, staticArg);
                    }
                },
                bound.description);
        });
    }
}

template <class V>
struct Codec<V, std::enable_if_t<IsSceneEvent<V>>> {
    static void read(V& out, const Json& value, ReadContext& context) { readSceneEvent(out, value, context); }
    static Json schema(const TypeRegistry&) { return listenerListSchema(); }
};

// ---- records: any other type, registered with TypeRegistry::record ----

void readRecord(void* record, std::type_index type, const Json& value, ReadContext& context);
Json recordSchema(std::type_index type, const TypeRegistry& registry);

// Looks V up by its type_index when reading, so a type that was not registered compiles all the
// same and fails only once a value is read.
template <class V, class Enable>
struct Codec {
    static void read(V& out, const Json& value, ReadContext& context) {
        readRecord(&out, std::type_index(typeid(V)), value, context);
    }
    static Json schema(const TypeRegistry& registry) { return recordSchema(std::type_index(typeid(V)), registry); }
};

// Reads the fields of a JSON object into an object of the given type, refusing unknown keys.
// skip: keys that belong to the surrounding format ("type").
void readFields(const TypeInfo& type, void* owner, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> skip = {});

} // namespace Platform::Serialization

/*
 * Turns parsed JSON into engine values, holding the work that needs no template parameter. Masks,
 * vectors, colours and curves are checked and stored at once, and a mismatch goes to context.fail,
 * which does not return. References and listeners take two steps: their text form is read first,
 * and resolveReference or bindListener later looks the ids up in the context's scope, handing
 * problems back as a string so that the caller can add the place. Records are filled key by key
 * from the fields listed in the type registry.
 */
#include "platform/serialization/Codec.h"

#include "platform/Layers.h"
#include "platform/Transform.h"

#include <cstdlib>

namespace Platform::Serialization {

namespace {
std::string joined(const std::vector<std::string>& names) {
    return names.empty() ? "none" : joinNames(names);
}
} // namespace

// A number is taken as the finished mask, while a list sets one bit per layer: [0, 3] gives 1 | 8
// = 9. An empty list gives 0, and a layer listed twice changes nothing because the bits are OR-ed.
void Codec<std::uint32_t>::read(std::uint32_t& out, const Json& value, ReadContext& context) {
    // The width is checked before narrowing: 4294967295 is the largest number accepted, while
    // 4294967296 or a negative number drops through to the failure below instead of being cut to
    // 32 bits.
    if (value.is_number_unsigned() && value.get<unsigned long long>() <= 0xFFFFFFFFull) {
        out = value.get<std::uint32_t>();
        return;
    }
    if (!value.is_array()) {
        context.fail("expected a layer mask: a number or a list of layer names, got " + describe(value));
    }
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto segment = context.at(i);
        int layer = -1;
        if (value[i].is_string()) {
            layer = Layers::nameToLayer(value[i].get<std::string>());
        } else if (const std::optional<int> number = wholeInt(value[i])) {
            layer = *number;
        }
        // Shifting by a negative count or by 32 and more is undefined, so the range has to be
        // settled before the shift below.
        if (layer < 0 || layer > 31) {
            context.fail("unknown layer " + describe(value[i]));
        }
        mask |= 1u << layer;
    }
    out = mask;
}

// Fills count consecutive floats, so out must have room for that many. Elements are stored as they
// are checked: if the third is not a number, the first two are already overwritten.
// Codec<Keyframe> reads into a local array and so avoids this.
void readFloats(float* out, int count, const Json& value, ReadContext& context) {
    const std::string expected = "expected a list of " + std::to_string(count) + " numbers";
    if (!value.is_array() || static_cast<int>(value.size()) != count) {
        context.fail(expected + ", got " + describe(value));
    }
    for (int i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            auto segment = context.at(static_cast<std::size_t>(i));
            context.fail("expected a number, got " + describe(value[i]));
        }
        out[i] = value[i].get<float>();
    }
}

// Text is read as hex pairs and scaled to 0..1; anything else must be four plain numbers, which
// are not limited to that range. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0, and alpha
// 1.
void readColor(glm::vec4& out, const Json& value, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // strtol quietly gives 0 for text that is not hex, so the whole shape is checked first.
        // The search starts at 1 to step over the '#'.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shaped) {
            context.fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got " + describe(value));
        }
        auto channel = [&](std::size_t at) { return std::strtol(text.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = glm::vec4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
        return;
    }
    readFloats(&out.x, 4, value, context);
}

Json floatsSchema(int count) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

void Codec<glm::quat>::read(glm::quat& out, const Json& value, ReadContext& context) {
    glm::vec3 degrees;
    readFloats(&degrees.x, 3, value, context);
    out = Transform::fromEuler(degrees);
}

// [1, 5] becomes the key {1, 5, 0, 0}, because tangents left out keep the zeros that p starts
// with. A list of three numbers is refused, as only two or four are accepted.
void Codec<Keyframe>::read(Keyframe& out, const Json& value, ReadContext& context) {
    float p[4] = {0, 0, 0, 0};
    if (value.is_array() && value.size() == 2) {
        readFloats(p, 2, value, context);
    } else if (value.is_array() && value.size() == 4) {
        readFloats(p, 4, value, context);
    } else {
        context.fail("expected a key [time, value] or [time, value, inTangent, outTangent], got " + describe(value));
    }
    out = Keyframe{p[0], p[1], p[2], p[3]};
}

Json Codec<Keyframe>::schema(const TypeRegistry&) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 2}, {"maxItems", 4}};
}

// An object must have exactly one entry, linear or easeInOut; one with both names or a further key
// misses the first branch and fails as not being a list. The size check also makes begin() the
// right entry.
void Codec<Curve>::read(Curve& out, const Json& value, ReadContext& context) {
    if (value.is_object() && value.size() == 1 && (value.contains("linear") || value.contains("easeInOut"))) {
        const bool linear = value.contains("linear");
        auto segment = context.at(linear ? "linear" : "easeInOut");
        float p[4];
        readFloats(p, 4, value.begin().value(), context);
        out = linear ? Curve::linear(p[0], p[1], p[2], p[3]) : Curve::easeInOut(p[0], p[1], p[2], p[3]);
        return;
    }
    if (!value.is_array()) {
        context.fail("expected a list of keys or {\"linear\": [...]} / {\"easeInOut\": [...]}, got " + describe(value));
    }
    std::vector<Keyframe> keys;
    // Reads each key through Codec<Keyframe> with its index in the error path. The local list
    // leaves the old curve untouched if one fails.
    Codec<std::vector<Keyframe>>::read(keys, value, context);
    out = Curve(std::move(keys));
}

Json Codec<Curve>::schema(const TypeRegistry& registry) {
    return {{"oneOf", Json::array({Codec<std::vector<Keyframe>>::schema(registry),
                                   Json{{"type", "object"},
                                        {"properties", {{"linear", floatsSchema(4)}}},
                                        {"required", {"linear"}},
                                        {"additionalProperties", false}},
                                   Json{{"type", "object"},
                                        {"properties", {{"easeInOut", floatsSchema(4)}}},
                                        {"required", {"easeInOut"}},
                                        {"additionalProperties", false}}})}};
}

// ---- enumerations ----

std::string enumSchemaName(const EnumInfo& info) {
    // enumSchema builds its $ref from this name, so the definition under $defs has to be filed
    // under the same one.
    return info.fullName;
}

int readEnum(std::type_index type, const Json& value, ReadContext& context) {
    const EnumInfo* info = context.registry().findEnum(type);
    if (!info) {
        context.fail("the enumeration " + TypeName::fullOfMangled(type.name()) + " is not registered");
    }
    if (!value.is_string()) {
        context.fail("expected a " + info->shortName + " value name (" + info->valueList() + "), got " +
                     describe(value));
    }
    const std::string name = value.get<std::string>();
    if (auto parsed = info->parse(name)) {
        return *parsed;
    }
    // No return follows, so the function depends on fail not coming back.
    context.fail("unknown " + info->shortName + " value \"" + name + "\" (expected " + info->valueList() + ")");
}

// An unregistered type still gets a schema, one that accepts any text, whereas readEnum fails for
// it.
Json enumSchema(std::type_index type, const TypeRegistry& registry) {
    const EnumInfo* info = registry.findEnum(type);
    return info ? Json{{"$ref", "#/$defs/" + enumSchemaName(*info)}} : Json{{"type", "string"}};
}

// ---- references ----

ReferenceText readReferenceText(const Json& value, ReadContext& context) {
    if (value.is_string()) {
        return {value.get<std::string>(), {}};
    }
    if (value.is_object() && value.contains("id") && value["id"].is_string()) {
        ReferenceText reference{value["id"].get<std::string>(), {}};
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "type" && it.value().is_string()) {
                reference.type = it.value().get<std::string>();
            } else if (it.key() != "id") {
                auto segment = context.at(it.key());
                context.fail("unknown key of a reference (expected id, type)");
            }
        }
        return reference;
    }
    context.fail("expected an object id or {\"id\": ..., \"type\": ...}, got " + describe(value));
}

Json referenceSchema() {
    return {{"oneOf", Json::array({Json{{"type", "string"}},
                                   Json{{"type", "object"},
                                        {"properties", {{"id", {{"type", "string"}}}, {"type", {{"type", "string"}}}}},
                                        {"required", {"id"}},
                                        {"additionalProperties", false}}})}};
}

// Reports through error instead of failing, because it is called once reading has moved on and the
// context's path no longer describes the reference. The first live component in the object's order
// that passes every test wins, so having several that match is not an error.
Object* resolveReference(const ReferenceText& reference, const std::type_info& wanted, bool wantsSceneObject,
                         void* (*asWanted)(Object&), ReadContext& context, std::string& error) {
    SceneObject* object = context.scope().find(reference.id);
    if (!object) {
        error = "no object with id \"" + reference.id + "\"";
        return nullptr;
    }
    if (wantsSceneObject && reference.type.empty()) {
        return object;
    }
    const TypeInfo* explicitType = nullptr;
    if (!reference.type.empty()) {
        explicitType = context.registry().findType(reference.type);
        if (!explicitType) {
            error = "unknown type \"" + reference.type + "\"" + context.registry().ambiguity(reference.type);
            return nullptr;
        }
    }
    for (const auto& component : object->components()) {
        // The list can still hold destroyed components, and a reference must not bind to one.
        if (component->isDestroyed()) {
            continue;
        }
        // fromObject serves as a type test here: a null result, or no such function, rules the
        // component out.
        if (explicitType && (!explicitType->fromObject || !explicitType->fromObject(*component))) {
            continue;
        }
        // Needed even with an explicit type, which may be present on the object and still not be
        // what the field holds.
        if (asWanted(*component)) {
            return component.get();
        }
    }
    error = "object \"" + reference.id + "\" has no component " +
            (explicitType ? explicitType->fullName : TypeName::full(wanted));
    return nullptr;
}

// ---- listeners ----

ListenerText readListenerText(const Json& value, ReadContext& context) {
    if (!value.is_object()) {
        context.fail("expected a listener {target, component, method, arg}, got " + describe(value));
    }
    ListenerText listener;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto segment = context.at(it.key());
        if (it.key() == "target" || it.key() == "component" || it.key() == "method") {
            if (!it.value().is_string()) {
                context.fail("expected a text, got " + describe(it.value()));
            }
            std::string& slot = it.key() == "target"      ? listener.target
                                : it.key() == "component" ? listener.component
                                                          : listener.method;
            slot = it.value().get<std::string>();
        } else if (it.key() == "arg") {
            // Kept as raw JSON, because how to read it depends on the operation that bindListener
            // picks. An explicit null still counts as given.
            listener.arg = it.value();
        } else {
            context.fail("unknown key of a listener (expected target, component, method, arg)");
        }
    }
    // Checked after the loop, so an absent key and an empty text fail alike. An empty component is
    // allowed and means the target object itself.
    if (listener.target.empty()) {
        context.fail("a listener needs a target");
    }
    if (listener.method.empty()) {
        context.fail("a listener needs a method");
    }
    return listener;
}

// arg has the empty schema, which accepts any value, since its form depends on the operation.
Json listenerListSchema() {
    return {{"type", "array"},
            {"items",
             {{"type", "object"},
              {"properties",
               {{"target", {{"type", "string"}}},
                {"component", {{"type", "string"}}},
                {"method", {{"type", "string"}}},
                {"arg", Json::object()}}},
              {"required", {"target", "method"}},
              {"additionalProperties", false}}}};
}

namespace {

const char* kindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Bool:
        return "true or false";
    case ArgKind::Int:
        return "a whole number";
    case ArgKind::Float:
        return "a number";
    case ArgKind::String:
        return "a text";
    case ArgKind::Enum:
        return "a value name";
    case ArgKind::Vector3:
        return "a list of 3 numbers";
    case ArgKind::Rotation:
        return "Euler angles";
    }
    return "?";
}

// Parses a listener's fixed argument for an operation; false with error set when it does not fit.
bool parseArg(const OperationInfo& op, const Json& value, ReadContext& context, Arg& out, std::string& error) {
    const std::string expected = std::string("expected ") + kindName(op.arg) + ", got " + describe(value);
    switch (op.arg) {
    case ArgKind::None:
        error = "operation \"" + op.name + "\" takes no argument";
        return false;
    case ArgKind::Bool:
        if (!value.is_boolean()) {
            error = expected;
            return false;
        }
        out = value.get<bool>();
        return true;
    case ArgKind::Int:
        if (const std::optional<int> number = wholeInt(value)) {
            out = *number;
            return true;
        }
        error = expected;
        return false;
    case ArgKind::Float:
        // Whole numbers count too: 2 is stored as 2.0f, so a Float overload found ahead of an Int
        // one takes it.
        if (!value.is_number()) {
            error = expected;
            return false;
        }
        out = value.get<float>();
        return true;
    case ArgKind::String:
        if (!value.is_string()) {
            error = expected;
            return false;
        }
        out = value.get<std::string>();
        return true;
    case ArgKind::Enum: {
        const EnumInfo* info = op.enumType ? context.registry().findEnum(*op.enumType) : nullptr;
        if (!info) {
            error = "the operation's enumeration is not registered";
            return false;
        }
        if (!value.is_string()) {
            error = "expected a " + info->shortName + " value name (" + info->valueList() + "), got " + describe(value);
            return false;
        }
        auto parsed = info->parse(value.get<std::string>());
        if (!parsed) {
            error = "unknown " + info->shortName + " value \"" + value.get<std::string>() + "\" (expected " +
                    info->valueList() + ")";
            return false;
        }
        out = *parsed;
        return true;
    }
    case ArgKind::Vector3:
    case ArgKind::Rotation: {
        // The size test comes first because indexing a const JSON array past its end is undefined.
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            error = expected;
            return false;
        }
        glm::vec3 v(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        // Both kinds are written as three numbers, but a Rotation is stored as the quaternion
        // built from them.
        if (op.arg == ArgKind::Vector3) {
            out = v;
        } else {
            out = Transform::fromEuler(v);
        }
        return true;
    }
    }
    return false;
}

// An operation may be registered more than once under one name, with different arguments (an
// overload). A listener with a fixed argument takes the first whose argument that value fits;
// without one, the first that the event's argument fits, else the first that takes none. When
// nothing fits, the closest candidate is returned so that its error is the one reported; nullptr
// when the name is unknown.
const OperationInfo* chooseOperation(const TypeInfo& type, std::string_view name, const std::optional<Json>& fixedArg,
                                     ArgKind eventArg, std::optional<std::type_index> eventEnum, ReadContext& context) {
    // Filled from the named type up through its bases, so a derived type's operation is tried
    // before a base operation of the same name.
    std::vector<const OperationInfo*> candidates;
    for (const TypeInfo* level = &type; level; level = level->base) {
        for (const auto& op : level->operations) {
            if (op.name == name) {
                candidates.push_back(&op);
            }
        }
    }
    auto first = [&](auto&& fits) -> const OperationInfo* {
        for (const OperationInfo* op : candidates) {
            if (fits(*op)) {
                return op;
            }
        }
        return nullptr;
    };
    const OperationInfo* chosen = nullptr;
    if (fixedArg) {
        // Tries a full parse on each candidate and drops the result; bindListener parses again for
        // the chosen one. With arg "x" and overloads taking Float, then String, the Float parse
        // fails and String is taken.
        chosen = first([&](const OperationInfo& op) {
            Arg parsed;
            std::string ignored;
            return op.arg != ArgKind::None && parseArg(op, *fixedArg, context, parsed, ignored);
        });
        if (!chosen) {
            // Nothing fits, so prefer a candidate that takes some argument: its parse error can
            // say what was expected.
            chosen = first([](const OperationInfo& op) { return op.arg != ArgKind::None; });
        }
    } else {
        if (eventArg != ArgKind::None) {
            chosen = first([&](const OperationInfo& op) {
                // Different enumerations share ArgKind::Enum, so the kind alone does not prove a
                // match.
                return op.arg == eventArg && (op.arg != ArgKind::Enum || op.enumType == eventEnum);
            });
        }
        if (!chosen) {
            chosen = first([](const OperationInfo& op) { return op.arg == ArgKind::None; });
        }
    }
    if (!chosen && !candidates.empty()) {
        // Left over are a fixed argument where no candidate takes one, and no fitting argument
        // where all need one. Returning a candidate lets bindListener report the argument; null is
        // kept for an unknown name.
        chosen = candidates.front();
    }
    return chosen;
}

} // namespace

// Resolves object, component, operation and argument in that order, and starts each error with the
// key at fault. bound.target is filled in only after all of them succeed, so a null target in the
// result means failure.
BoundListener bindListener(const ListenerText& listener, ArgKind eventArg, std::optional<std::type_index> eventEnum,
                           ReadContext& context, std::string& error) {
    BoundListener bound;
    SceneObject* object = context.scope().find(listener.target);
    if (!object) {
        error = "target: no object with id \"" + listener.target + "\"";
        return bound;
    }
    const TypeRegistry& registry = context.registry();
    const TypeInfo* type = registry.sceneObjectType();
    Object* target = object;
    if (!listener.component.empty()) {
        type = registry.findType(listener.component);
        if (!type || type->kind != TypeInfo::Kind::Component) {
            error = "component: unknown component type \"" + listener.component + "\"" +
                    registry.ambiguity(listener.component);
            return bound;
        }
        target = nullptr;
        for (const auto& component : object->components()) {
            if (!component->isDestroyed() && type->fromObject && type->fromObject(*component)) {
                target = component.get();
                break;
            }
        }
        if (!target) {
            error = "component: object \"" + listener.target + "\" has no component " + type->fullName;
            return bound;
        }
    }
    // Searches the type named in the file and its bases, not the actual class of the component
    // found, so operations added by a more derived class are unknown here.
    const OperationInfo* op = chooseOperation(*type, listener.method, listener.arg, eventArg, eventEnum, context);
    if (!op) {
        error = "method: unknown operation \"" + listener.method + "\" of " + type->fullName + " (expected " +
                joined(type->operationNames()) + ")";
        return bound;
    }
    if (listener.arg) {
        if (!parseArg(*op, *listener.arg, context, bound.staticArg, error)) {
            error = "arg: " + error;
            return bound;
        }
    } else if (op->arg != ArgKind::None) {
        // The match is tested again because the chosen operation may be just the closest one: an
        // Int event with an operation taking a String is refused here.
        const bool passes = eventArg == op->arg && (op->arg != ArgKind::Enum || eventEnum == op->enumType);
        if (!passes) {
            error = "arg: operation \"" + op->name + "\" needs " + kindName(op->arg);
            return bound;
        }
        bound.dynamic = true;
    }
    bound.target = target;
    bound.invoke = op->invoke;
    bound.description =
        listener.target + (listener.component.empty() ? "" : "." + type->shortName) + "." + listener.method;
    return bound;
}

// ---- records and fields ----

void readFields(const TypeInfo& type, void* owner, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> skip) {
    // owner must point at an object of the given type, since fields are written in place through
    // untyped pointers. Fields not mentioned keep their values, and those read before a failure
    // stay changed.
    if (!value.is_object()) {
        context.fail("expected an object with the fields of " + type.fullName + ", got " + describe(value));
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool skipped = false;
        for (std::string_view key : skip) {
            skipped = skipped || it.key() == key;
        }
        if (skipped) {
            continue;
        }
        auto segment = context.at(it.key());
        // A fresh copy of owner for each key, so whatever findField does with it for one field
        // does not carry over to the next.
        void* level = owner;
        const FieldInfo* field = type.findField(it.key(), level);
        if (!field) {
            context.fail("unknown field of " + type.fullName + " (expected " + joined(type.fieldNames()) + ")");
        }
        field->read(level, it.value(), context);
    }
    // After the keys, so that a misspelt one is reported as what it is.
    for (const TypeInfo* level = &type; level; level = level->base) {
        // Walking the bases makes inherited required fields count as well. Only the key's presence
        // is tested here; its value has already been through the field's reader.
        for (const auto& field : level->fields) {
            if (field.required && !value.contains(field.name)) {
                context.fail("expected \"" + field.name + "\"");
            }
        }
    }
}

// record must point at an object of the C++ type behind type. One registered as another kind, such
// as a component, is refused like an unregistered one.
void readRecord(void* record, std::type_index type, const Json& value, ReadContext& context) {
    const TypeInfo* info = context.registry().findType(type);
    if (!info || info->kind != TypeInfo::Kind::Record) {
        context.fail("the record type " + TypeName::fullOfMangled(type.name()) + " is not registered");
    }
    readFields(*info, record, value, context);
}

// Refers to a shared definition instead of repeating the fields, so a record that contains itself
// can be described too. An unregistered type is described as an object of any shape.
Json recordSchema(std::type_index type, const TypeRegistry& registry) {
    const TypeInfo* info = registry.findType(type);
    return info ? Json{{"$ref", "#/$defs/" + info->fullName}} : Json{{"type", "object"}};
}

} // namespace Platform::Serialization

/*
 * Turns the registry's types, enumerations and document kinds into one JSON Schema. writeSchema
 * gathers every definition in defs, which ends up under $defs, and the definitions point to one
 * another by key, so one may be named before it is added. Component and record shapes come from
 * the registered fields, while objects, template copies, overrides and grids are written out by
 * hand. Those hand-written shapes refuse unlisted keys, so a new key in the file format has to be
 * added here as well.
 */
#include "platform/serialization/SchemaWriter.h"

#include "platform/serialization/SceneFormat.h"

namespace Platform::Serialization {

namespace {

Json vector3() {
    return floatsSchema(3);
}

// Properties of a type's fields, its bases' included.
Json fieldProperties(const TypeInfo& type, const TypeRegistry& registry) {
    Json properties = Json::object();
    for (const TypeInfo* level = &type; level; level = level->base) {
        for (const auto& field : level->fields) {
            // Levels run from the type itself up through its bases, so a name declared twice keeps
            // the schema nearest the type, the same field findField would pick. With "speed" in
            // both a type and its base, the type's own schema stays.
            if (!properties.contains(field.name)) {
                properties[field.name] = field.schema(registry);
            }
        }
    }
    return properties;
}

// The fields a file must give, its bases' included.
Json requiredFields(const TypeInfo& type) {
    Json names = Json::array();
    for (const TypeInfo* level = &type; level; level = level->base) {
        for (const auto& field : level->fields) {
            if (field.required) {
                names.push_back(field.name);
            }
        }
    }
    return names;
}

// A file of one record beside its "format".
Json documentSchema(const DocumentInfo& document, const TypeInfo& record, const TypeRegistry& registry) {
    Json properties = {{"format", {{"type", "integer"}, {"minimum", 1}, {"maximum", document.format}}}};
    // The record's properties are copied in, not referenced: its own definition refuses unlisted
    // keys and would reject "format".
    properties.update(fieldProperties(record, registry));
    Json required = Json::array({"format"});
    for (const auto& name : requiredFields(record)) {
        required.push_back(name);
    }
    return {{"description", document.files},
            {"type", "object"},
            {"properties", std::move(properties)},
            {"required", std::move(required)},
            {"additionalProperties", false}};
}

// The keys that plain objects, template copies and overrides have in common. Each call returns a
// fresh value that the caller extends with its own keys. None of them is required, and a layer
// given as text is not checked against known layer names.
Json placementProperties() {
    return {{"name", {{"type", "string"}}},
            {"tag", {{"type", "string"}}},
            {"layer",
             {{"oneOf",
               Json::array({Json{{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}, Json{{"type", "string"}}})}}},
            {"active", {{"type", "boolean"}}},
            {"position", vector3()},
            {"rotation", vector3()},
            {"scale", vector3()}};
}

} // namespace

Json writeSchema(const TypeRegistry& registry) {
    Json defs = Json::object();
    Json componentChoices = Json::array();
    for (const auto& type : registry.types()) {
        // Scene objects get no definition from their registered fields; the "object" definition
        // further down describes them.
        if (type->kind == TypeInfo::Kind::SceneObject) {
            continue;
        }
        Json properties = fieldProperties(*type, registry);
        Json schema = {{"type", "object"}, {"additionalProperties", false}};
        if (type->kind == TypeInfo::Kind::Component) {
            if (!type->create) {
                continue; // abstract: its fields appear in the types that derive from it
            }
            const Json names = {{"enum", {type->fullName, type->shortName}}};
            // oneOf passes on exactly one match, so the names allowed in each component's
            // definition are what select it among these choices.
            componentChoices.push_back({{"$ref", "#/$defs/" + type->fullName}});
            if (properties.contains("type")) {
                // A field of its own named "type": the component is named by "$type", or by "type"
                // when the field is left out.
                Json named = schema;
                // Exactly one form can match: this one does not list "$type" and so refuses it,
                // while the other requires it. Here the names replace the schema of the field
                // called "type", so that field can only be set in the "$type" form.
                Json plain = schema;
                named["required"] = {"$type"};
                named["properties"] = properties;
                named["properties"]["$type"] = names;
                plain["required"] = {"type"};
                plain["properties"] = std::move(properties);
                plain["properties"]["type"] = names;
                defs[type->fullName] = {{"oneOf", {std::move(named), std::move(plain)}}};
                continue;
            }
            properties["type"] = names;
            schema["required"] = {"type"};
        }
        schema["properties"] = std::move(properties);
        // Only records carry their required fields into the schema. A component must name its type
        // and nothing else, even if one of its fields is marked required. An empty list is left
        // out altogether.
        if (Json required = requiredFields(*type); type->kind == TypeInfo::Kind::Record && !required.empty()) {
            schema["required"] = std::move(required);
        }
        defs[type->fullName] = std::move(schema);
    }
    for (const auto& info : registry.enums()) {
        Json names = Json::array();
        for (const auto& [value, name] : info->values) {
            names.push_back(name);
        }
        defs[info->fullName] = {{"enum", std::move(names)}};
    }
    for (const auto& document : registry.documents()) {
        // A kind whose record type was never registered is skipped without an error. Kinds share
        // their keys with the types and with "component", "object" and "grid", which are assigned
        // later and would replace a kind of the same name.
        if (const TypeInfo* record = registry.findType(document.record)) {
            defs[document.name] = documentSchema(document, *record, registry);
        }
    }
    defs["component"] = {{"oneOf", std::move(componentChoices)}};

    Json plain = placementProperties();
    plain["id"] = {{"type", "string"}};
    plain["components"] = {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}};
    // Children refer back to the definition they are part of, which allows nesting to any depth;
    // the schema sets no limit of its own.
    plain["children"] = {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}};
    Json copy = placementProperties();
    copy["id"] = {{"type", "string"}};
    copy["template"] = {{"type", "string"}};
    // The keys are free, so a misspelt one still passes the schema; only the value under each key
    // is checked. A copy lists no "components" or "children" of its own, so component changes go
    // in here.
    copy["overrides"] = {{"type", "object"},
                         {"additionalProperties",
                          {{"type", "object"},
                           {"properties",
                            [] {
                                Json p = placementProperties();
                                // An object here, where a plain object has an array, and its
                                // contents are left unchecked.
                                p["components"] = {{"type", "object"}};
                                return p;
                            }()},
                           {"additionalProperties", false}}}};
    // The "template" key decides between the two forms: an object with just an "id" fits only the
    // first, and one with "id" and "template" fits only the second.
    defs["object"] = {{"oneOf", Json::array({Json{{"type", "object"},
                                                  {"properties", plain},
                                                  {"required", {"id"}},
                                                  {"not", {{"required", {"template"}}}},
                                                  {"additionalProperties", false}},
                                             Json{{"type", "object"},
                                                  {"properties", copy},
                                                  {"required", {"id", "template"}},
                                                  {"additionalProperties", false}}})}};
    // Palette keys and layer strings are not compared with each other, so a layer using a symbol
    // the palette lacks still passes. Both keys must be present, though either may be empty.
    defs["grid"] = {
        {"type", "object"},
        {"properties",
         {{"id", {{"type", "string"}}},
          {"origin", vector3()},
          {"palette", {{"type", "object"}, {"additionalProperties", {{"type", "string"}}}}},
          {"layers", {{"type", "array"}, {"items", {{"type", "array"}, {"items", {{"type", "string"}}}}}}}}},
        {"required", {"palette", "layers"}},
        {"additionalProperties", false}};

    // One schema serves scenes and templates, so "objects", "grids" and "root" are all optional
    // and a file with only "format" passes. The definitions must sit at the top level, where the
    // "#/$defs/" references look for them, and be complete by now because defs is moved away.
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Tessaro scene or template file"},
            {"type", "object"},
            {"properties",
             {{"format", {{"type", "integer"}, {"minimum", 1}, {"maximum", SceneFormat::Current}}},
              {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}},
              {"grids", {{"type", "array"}, {"items", {{"$ref", "#/$defs/grid"}}}}},
              {"root", {{"$ref", "#/$defs/object"}}}}},
            {"required", {"format"}},
            {"additionalProperties", false},
            {"$defs", std::move(defs)}};
}

} // namespace Platform::Serialization

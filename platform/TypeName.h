#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform {

// Readable type names: the full name uses '.' between namespaces ("Tessaro.Game.GameController"),
// the short name is the last segment without namespaces ("GameController").
struct TypeName {
    static std::string full(const std::type_info& type) { return fullOfMangled(type.name()); }
    static std::string fullOfMangled(const char* mangledName);
    static std::string brief(const std::type_info& type);
    // The last segment of a full name, template arguments kept.
    static std::string brief(std::string_view fullName);

    template <class T>
    static std::string fullOf() {
        return full(typeid(T));
    }
    template <class T>
    static std::string briefOf() {
        return brief(typeid(T));
    }
    // The dynamic type of a polymorphic object.
    template <class T>
    static std::string fullOf(const T& object) {
        return full(typeid(object));
    }
    template <class T>
    static std::string briefOf(const T& object) {
        return brief(typeid(object));
    }
};

} // namespace Platform

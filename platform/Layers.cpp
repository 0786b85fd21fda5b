/*
 * Maps layer numbers to names and back through one process-wide table, filled with three names on
 * first use.
 */
#include "platform/Layers.h"

#include "platform/Errors.h"

namespace Platform {

std::array<std::string, Layers::Count>& Layers::names() {
    static std::array<std::string, Count> table = [] {
        std::array<std::string, Count> made{};
        made[Default] = "Default";
        made[IgnoreRaycast] = "Ignore Raycast";
        made[UI] = "UI";
        return made;
    }();
    return table;
}

std::string Layers::layerToName(int layer) {
    return contains(layer) ? names()[layer] : std::string();
}

int Layers::nameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    // When two layers share a name, the lowest number wins.
    for (int i = 0; i < Count; ++i) {
        if (names()[i] == name) {
            return i;
        }
    }
    return -1;
}

void Layers::setLayerName(int layer, const std::string& name) {
    if (!contains(layer)) {
        throw ArgumentException("layer " + std::to_string(layer) + " is outside 0 to " + std::to_string(Count - 1));
    }
    names()[layer] = name;
}

} // namespace Platform

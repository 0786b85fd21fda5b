#include "platform/Layers.h"

#include "platform/Errors.h"

namespace Platform {

std::array<std::string, 32>& Layers::names() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> made{};
        made[Default] = "Default";
        made[IgnoreRaycast] = "Ignore Raycast";
        made[UI] = "UI";
        return made;
    }();
    return table;
}

std::string Layers::layerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[layer] : std::string();
}

int Layers::nameToLayer(const std::string& name) {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < 32; ++i) {
        if (names()[i] == name) {
            return i;
        }
    }
    return -1;
}

void Layers::setLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) {
        throw ArgumentException("layer " + std::to_string(layer) + " is outside 0 to 31");
    }
    names()[layer] = name;
}

} // namespace Platform

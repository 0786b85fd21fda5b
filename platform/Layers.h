#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Platform {

// The 32 named layers of scene objects. Ray casts and pointer events filter by layer masks.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The layer's name, empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // The layer with that name, or -1.
    static int nameToLayer(const std::string& name);
    static void setLayerName(int layer, const std::string& name);
    static std::uint32_t maskOf(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

private:
    static std::array<std::string, 32>& names();
};

} // namespace Platform

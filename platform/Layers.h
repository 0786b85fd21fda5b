#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Platform {

// The 32 named layers of scene objects. Ray casts and pointer events filter by layer masks.
class Layers {
public:
    // One bit each in a 32-bit mask.
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

    // The layer's name, empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // The layer with that name, or -1.
    static int nameToLayer(const std::string& name);
    static void setLayerName(int layer, const std::string& name);
    // Whether the number is a layer, 0 to Count - 1.
    static bool contains(int layer) { return layer >= 0 && layer < Count; }
    static std::uint32_t maskOf(int layer) { return contains(layer) ? 1u << layer : 0u; }

private:
    static std::array<std::string, Count>& names();
};

} // namespace Platform

#pragma once

namespace Platform {

// Where a canvas lies: over the whole screen, or in the level as a flat board placed by its object.
enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };

} // namespace Platform

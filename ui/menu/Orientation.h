#pragma once

namespace Tessaro::UI {

// The axis a paged scroll view moves along.
enum class Orientation { Horizontal = 0, Vertical = 1 };

} // namespace Tessaro::UI

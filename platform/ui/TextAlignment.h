#pragma once

namespace Platform {

// Where a text's lines sit in its rectangle.
enum class TextAlignment {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    Center = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

} // namespace Platform

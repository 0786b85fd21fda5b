#pragma once

#include "platform/serialization/Describe.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

#include <string>
#include <utility>

namespace Platform {

// A label: UTF-8 text, lines broken at '\n' only, in its colour at a size in canvas units. Lines
// longer than the rectangle run over its edges rather than being cut.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::TopLeft;

    static void describe(Serialization::TypeBuilder<Text>& type);

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
};

} // namespace Platform

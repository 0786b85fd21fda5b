#pragma once

#include "platform/serialization/Describe.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

#include <string>
#include <utility>

namespace Platform {

// A label: UTF-8 text in its colour at a size in canvas units. Lines break at '\n' and, with wrap
// (the default), between words wherever a line would run past the rectangle's width (a word wider
// than that on its own breaks between its characters); without wrap, long lines run over its
// edges. Lines past the rectangle's height run over it rather than being cut.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;

    static void describe(Serialization::TypeBuilder<Text>& type);

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }
};

} // namespace Platform

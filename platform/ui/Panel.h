#pragma once

#include "platform/ui/Graphic.h"

namespace Platform {

// A rectangle filled with its colour: backgrounds, bars, a slider's track, fill and handle.
class Panel : public Graphic {};

} // namespace Platform

#pragma once

#include "app/Runtime.h"

#include <string>
#include <vector>

namespace Tessaro::App {

// Loads every scene, template, animation clip and controller of the content folder (or the files
// named) and prints every error, a file named here by the name it was given. Returns 1 when there
// is one.
int validateContent(Runtime& runtime, const std::vector<std::string>& files);
// Prints the JSON Schema of scene and template files, with the clip and controller files in $defs.
int printSchema(Runtime& runtime);

} // namespace Tessaro::App

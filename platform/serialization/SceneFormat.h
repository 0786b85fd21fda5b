#pragma once

#include "platform/serialization/Json.h"

#include <filesystem>
#include <string>

namespace Platform::Serialization {

// The versions of the scene and template file format, and the steps that bring older files up to date.
//  1: components as an object keyed by type name (one of each type at most).
//  2: components as a list of objects, each with its "type".
class SceneFormat {
public:
    static constexpr int Current = 2;

    // Parses JSON text; a syntax error names the file, line and column.
    static Json parse(const std::string& text, const std::string& file);
    static Json readFile(const std::filesystem::path& path, const std::string& file);
    // Reads and parses a file as it is, for the asset kinds with formats of their own.
    static Json readJson(const std::filesystem::path& path, const std::string& file);
    // The document's "format", refused unless it is from 1 to current (raised as from upgrade).
    static int checkFormat(const Json& document, const std::string& file, int current);
    // Runs the upgrade steps from the document's format to Current; a newer format is refused.
    static void upgrade(Json& document, const std::string& file);
};

} // namespace Platform::Serialization

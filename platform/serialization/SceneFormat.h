#pragma once

#include "platform/content/ContentSource.h"
#include "platform/serialization/Json.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Serialization {

// The versions of the scene and template file format, and the steps that bring older files up to date.
//  1: components as an object keyed by type name (one of each type at most).
//  2: components as a list of objects, each with its "type".
//
// Every JSON the game reads (scenes, templates, animation assets, the mixer) comes in through parse or
// readJson, which hold it to the limits below: a hostile file is refused with one line naming the file
// before it can exhaust the stack or memory.
class SceneFormat {
public:
    static constexpr int Current = 2;
    // Lists and objects inside one another; the loaders walk documents recursively.
    static constexpr std::size_t MaxDepth = 256;
    static constexpr std::size_t MaxFileBytes = 8 * 1024 * 1024;

    // Parses JSON text; a syntax error names the file, line and column, a value the parser refuses
    // the file and the JSON pointer. Not strict, text after the first value is ignored.
    static Json parse(std::string_view text, const std::string& file, bool strict = true);
    static Json readFile(const std::filesystem::path& path, const std::string& file);
    // Reads and parses a file as it is, for the asset kinds with formats of their own. Only regular
    // files are read, and no more of them than the size limit allows.
    static Json readJson(const std::filesystem::path& path, const std::string& file);
    // The same for a file of the content, by its path there.
    static Json readFile(const ContentSource& content, const std::string& path, const std::string& file);
    static Json readJson(const ContentSource& content, const std::string& path, const std::string& file);
    // The document's "format", refused unless it is from 1 to current (raised as from upgrade).
    static int checkFormat(const Json& document, const std::string& file, int current);
    // How a content file is named in messages: by its path in its folder of the content (scenes/,
    // resources/, animation/), or as it was given when it lies elsewhere.
    static std::string fileName(const std::filesystem::path& file, const std::filesystem::path& folder);
    // Runs the upgrade steps from the document's format to Current; a newer format is refused.
    static void upgrade(Json& document, const std::string& file);
};

} // namespace Platform::Serialization

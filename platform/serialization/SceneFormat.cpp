#include "platform/serialization/SceneFormat.h"

#include "platform/serialization/ReadContext.h"

#include <fstream>
#include <sstream>

namespace Platform::Serialization {

namespace {

// Format 1 → 2: {"components": {"Collider": {...}}} becomes {"components": [{"type": "Collider", ...}]}.
void componentsToList(Json& object) {
    if (!object.is_object()) {
        return;
    }
    if (auto it = object.find("components"); it != object.end() && it->is_object()) {
        Json list = Json::array();
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            Json component = Json::object();
            component["type"] = entry.key();
            if (entry.value().is_object()) {
                for (auto field = entry.value().begin(); field != entry.value().end(); ++field) {
                    component[field.key()] = field.value();
                }
            }
            list.push_back(std::move(component));
        }
        *it = std::move(list);
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array()) {
        for (auto& child : *it) {
            componentsToList(child);
        }
    }
}

void upgrade1to2(Json& document) {
    if (auto it = document.find("objects"); it != document.end() && it->is_array()) {
        for (auto& object : *it) {
            componentsToList(object);
        }
    }
    if (auto it = document.find("root"); it != document.end()) {
        componentsToList(*it);
    }
}

using Step = void (*)(Json&);
// steps[i] takes a document from format i + 1 to i + 2.
constexpr Step steps[] = {upgrade1to2};
static_assert(std::size(steps) == SceneFormat::Current - 1, "one upgrade step per format version");

} // namespace

Json SceneFormat::parse(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // Line and column of the byte where parsing stopped.
        std::size_t line = 1;
        std::size_t column = 1;
        const std::size_t end = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = error.what();
        // Keep the reason, drop the library's own prefix and position.
        if (auto colon = what.find(": "); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
        throw SceneFileError(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                             ": malformed JSON: " + what);
    }
}

Json SceneFormat::readFile(const std::filesystem::path& path, const std::string& file) {
    Json document = readJson(path, file);
    upgrade(document, file);
    return document;
}

Json SceneFormat::readJson(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SceneFileError(file + ": cannot be read (" + path.string() + ")");
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file);
}

int SceneFormat::checkFormat(const Json& document, const std::string& file, int current) {
    if (!document.is_object()) {
        throw SceneFileError(file + ": /: expected an object with \"format\", got " + describe(document));
    }
    auto it = document.find("format");
    if (it == document.end() || !it->is_number_integer()) {
        throw SceneFileError(file + ": /format: expected the format number (up to " + std::to_string(current) + ")");
    }
    const int format = it->get<int>();
    if (format > current) {
        throw SceneFileError(file + ": /format: format " + std::to_string(format) +
                             " is newer than this game reads (up to " + std::to_string(current) + ")");
    }
    if (format < 1) {
        throw SceneFileError(file + ": /format: unsupported format " + std::to_string(format));
    }
    return format;
}

void SceneFormat::upgrade(Json& document, const std::string& file) {
    const int format = checkFormat(document, file, Current);
    for (int version = format; version < Current; ++version) {
        steps[version - 1](document);
    }
    document["format"] = Current;
}

} // namespace Platform::Serialization

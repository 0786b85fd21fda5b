#include "platform/serialization/SceneFormat.h"

#include "platform/FileText.h"
#include "platform/serialization/ReadContext.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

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
                // The fields' keys are distinct already: appended, not searched for one by one.
                auto& members = component.get_ref<Json::object_t&>();
                for (auto field = entry.value().begin(); field != entry.value().end(); ++field) {
                    if (field.key() == "type") {
                        component["type"] = field.value();
                    } else {
                        members.emplace_back(field.key(), field.value());
                    }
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

std::string tooLarge() {
    return "larger than " + std::to_string(SceneFormat::MaxFileBytes / (1024 * 1024)) +
           " MB, the most a content file may be";
}

// "line 2, column 14" for the byte at index.
std::string lineAndColumn(std::string_view text, std::size_t index) {
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min(index, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first bracket that nests deeper than the limit, or npos; brackets inside texts do not count.
// Whatever the parser accepts nests no deeper than this count, so nothing deeper reaches a document.
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SceneFormat::MaxDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

// A file's own text, cut short for a message.
std::string clipped(std::string text, std::size_t most) {
    if (text.size() > most) {
        text.resize(most);
        text += "...";
    }
    return text;
}

// Builds the document as the library's own parser does, knowing the JSON pointer of the value being
// read, so that a value the parser refuses is reported where it stands.
class DocumentBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    DocumentBuilder(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    Json document;

    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(number_integer_t value) { return add(value); }
    bool number_unsigned(number_unsigned_t value) { return add(value); }
    bool number_float(number_float_t value, const string_t&) { return add(value); }
    bool string(string_t& value) { return add(std::move(value)); }
    bool binary(binary_t& value) { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(string_t& key) {
        open_.back().key = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        if (error.id == NumberOverflow) {
            throw SceneFileError(file_ + ": " + pointer() + ": expected a number from -1.8E+308 to 1.8E+308, got " +
                                 clipped(token, 40));
        }
        std::string what = error.what();
        // Keep the reason, drop the library's own prefix and position.
        if (auto colon = what.find(": "); colon != std::string::npos) {
            what = what.substr(colon + 2);
        }
        // position counts the bytes read, the last of which stopped the parser.
        throw SceneFileError(file_ + ": " + lineAndColumn(text_, position > 0 ? position - 1 : 0) +
                             ": malformed JSON: " + clipped(what, 200));
    }

private:
    static constexpr int NumberOverflow = 406;
    struct Open {
        Json* value;
        std::string key; // the current key of an object
        // A large object's keys: finding a key among the members is a search through all of them,
        // and a file of a few megabytes in one object would take hours to read.
        std::unordered_set<std::string> keys;
    };
    // Members an object may have before its keys are kept in a set; fewer are quicker to search.
    static constexpr std::size_t Searched = 16;
    std::string_view text_;
    const std::string& file_;
    std::vector<Open> open_;

    // The document itself, the next item of the open list or the value of the open object's key.
    Json* place(Json&& value) {
        if (open_.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Open& object = open_.back();
        auto& members = container.get_ref<Json::object_t&>();
        if (isNewKey(object, members)) {
            members.emplace_back(object.key, std::move(value));
            return &members.back().second;
        }
        // A repeated key: the last value wins, as with the library's own parser.
        Json& slot = container[object.key];
        slot = std::move(value);
        return &slot;
    }
    static bool isNewKey(Open& object, const Json::object_t& members) {
        if (members.size() < Searched) {
            return std::none_of(members.begin(), members.end(),
                                [&](const auto& member) { return member.first == object.key; });
        }
        if (object.keys.empty()) {
            for (const auto& member : members) {
                object.keys.insert(member.first);
            }
        }
        return object.keys.insert(object.key).second;
    }
    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }
    // Only the innermost open value grows, so the pointers to the outer ones stay valid.
    bool open(Json&& value) {
        open_.push_back(Open{place(std::move(value)), {}, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // Where the value being read goes.
    std::string pointer() const {
        Json::json_pointer at;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Json& value = *open_[i].value;
            if (value.is_array()) {
                // An outer list's last item is the open one; the innermost list's next item is being read.
                const bool innermost = i + 1 == open_.size();
                at /= innermost ? value.size() : value.size() - 1;
            } else {
                at /= open_[i].key;
            }
        }
        const std::string text = at.to_string();
        return text.empty() ? "/" : text;
    }
};

} // namespace

Json SceneFormat::parse(std::string_view text, const std::string& file, bool strict) {
    if (text.size() > MaxFileBytes) {
        throw SceneFileError(file + ": " + tooLarge());
    }
    if (const std::size_t deep = tooDeepAt(text); deep != std::string_view::npos) {
        throw SceneFileError(file + ": " + lineAndColumn(text, deep) + ": nested deeper than " +
                             std::to_string(MaxDepth) + " levels of lists and objects");
    }
    DocumentBuilder builder(text, file);
    Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, strict);
    return std::move(builder.document);
}

Json SceneFormat::readFile(const std::filesystem::path& path, const std::string& file) {
    Json document = readJson(path, file);
    upgrade(document, file);
    return document;
}

Json SceneFormat::readJson(const std::filesystem::path& path, const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        throw SceneFileError(file + ": cannot be read (" + path.string() + ")");
    }
    // Devices and pipes can go on for ever or wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        throw SceneFileError(file + ": not a regular file, so not read");
    }
    const std::optional<std::string> text = readAtMost(path, MaxFileBytes);
    if (!text) {
        throw SceneFileError(file + ": cannot be read (" + path.string() + ")");
    }
    if (text->size() > MaxFileBytes) {
        throw SceneFileError(file + ": " + tooLarge());
    }
    return parse(*text, file);
}

Json SceneFormat::readFile(const ContentSource& content, const std::string& path, const std::string& file) {
    Json document = readJson(content, path, file);
    upgrade(document, file);
    return document;
}

Json SceneFormat::readJson(const ContentSource& content, const std::string& path, const std::string& file) {
    const std::optional<std::string> text = content.read(path, MaxFileBytes);
    if (!text) {
        throw SceneFileError(file + ": cannot be read (" + path + " in " + content.describe() + ")");
    }
    if (text->size() > MaxFileBytes) {
        throw SceneFileError(file + ": " + tooLarge());
    }
    return parse(*text, file);
}

int SceneFormat::checkFormat(const Json& document, const std::string& file, int current) {
    if (!document.is_object()) {
        throw SceneFileError(file + ": /: expected an object with \"format\", got " + describe(document));
    }
    auto it = document.find("format");
    const std::optional<int> number = it == document.end() ? std::nullopt : wholeInt(*it);
    if (!number) {
        throw SceneFileError(file + ": /format: expected the format number (up to " + std::to_string(current) + ")");
    }
    const int format = *number;
    if (format > current) {
        throw SceneFileError(file + ": /format: format " + std::to_string(format) +
                             " is newer than this game reads (up to " + std::to_string(current) + ")");
    }
    if (format < 1) {
        throw SceneFileError(file + ": /format: unsupported format " + std::to_string(format));
    }
    return format;
}

std::string SceneFormat::fileName(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code ignored;
    auto relative = std::filesystem::relative(file, folder, ignored);
    // A file from elsewhere is named as it was given.
    if (relative.empty() || *relative.begin() == "..") {
        return file.generic_string();
    }
    return relative.generic_string();
}

void SceneFormat::upgrade(Json& document, const std::string& file) {
    const int format = checkFormat(document, file, Current);
    for (int version = format; version < Current; ++version) {
        steps[version - 1](document);
    }
    document["format"] = Current;
}

} // namespace Platform::Serialization

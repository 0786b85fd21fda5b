/*
 * Reads, writes and searches a level's hint table, which maps the hash of a game state to a
 * distance and a move. load finds the scene's file and hands it to fromJson, which refuses a
 * malformed table; toText writes the layout fromJson reads. find hashes the key it is given, so
 * the stored hashes must come from hintKeyHash too. levelContentFingerprint separately hashes the
 * scene and the templates it reaches, to tell one state of the content from another.
 */
#include "app/HintTable.h"

#include "platform/Errors.h"
#include "platform/serialization/SceneFormat.h"

#include <fmt/format.h>

#include <map>
#include <vector>

namespace Tessaro::App {

namespace {

constexpr std::size_t MostFileBytes = Platform::Serialization::SceneFormat::MaxFileBytes;

[[noreturn]] void refuse(const std::string& file, const std::string& what) {
    throw Platform::FormatException(file + ": " + what);
}

// Every string in the document, for the template names among them.
template <class J>
void collectStrings(const J& json, std::vector<std::string>& strings) {
    if (json.is_string()) {
        strings.push_back(json.template get<std::string>());
    }
    if (json.is_structured()) {
        // Iterating an object yields its values, so member names are not collected.
        for (const auto& item : json) {
            collectStrings(item, strings);
        }
    }
}

} // namespace

// Passing an earlier result as hash continues it: hashing "a" and then "b" gives the same value as
// hashing "ab" at once.
std::uint64_t fnv1a64(std::string_view text, std::uint64_t hash) {
    for (const char c : text) {
        // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hintKeyHash(std::string_view hintKey) {
    // Padded to 16 lower-case digits, since lookups compare text: 0x1f becomes "000000000000001f".
    return fmt::format("{:016x}", fnv1a64(hintKey));
}

std::string hintTablePath(const std::string& scene) {
    return "hints/" + scene + ".hints.json";
}

std::string levelContentFingerprint(const Platform::ContentSource& content, const std::string& scene) {
    // Sorted by path, so the order in which the files name one another never matters.
    std::map<std::string, std::string> files;
    std::vector<std::string> pending{"scenes/" + scene + ".scene.json"};
    while (!pending.empty()) {
        const std::string path = pending.back();
        pending.pop_back();
        // A template may be named many times, or name itself through others; skipping paths
        // already read is what ends the walk.
        if (files.contains(path)) {
            continue;
        }
        std::optional<std::string> text = content.read(path, MostFileBytes);
        if (!text) {
            refuse(path, "cannot be read for the level's fingerprint");
        }
        std::vector<std::string> strings;
        collectStrings(Platform::Serialization::SceneFormat::parse(*text, path), strings);
        // The text is kept as read, so even a change of white space changes the fingerprint.
        files.emplace(path, std::move(*text));
        for (const std::string& name : strings) {
            const std::string templatePath = "resources/" + name + ".template.json";
            // Any string may be a template name, so each is tried: "Door" is followed only if
            // resources/Door.template.json exists. The length test comes first and spares long
            // texts the lookup.
            if (name.size() < 200 && content.contains(templatePath)) {
                pending.push_back(templatePath);
            }
        }
    }
    std::uint64_t hash = fnv1a64("");
    for (const auto& [path, text] : files) {
        hash = fnv1a64(path, hash);
        // The zero byte marks where a path or text ends; without it "ab" then "c" would hash like
        // "a" then "bc". The explicit length is needed because a view made from the literal alone
        // would be empty.
        hash = fnv1a64(std::string_view("\0", 1), hash);
        hash = fnv1a64(text, hash);
        hash = fnv1a64(std::string_view("\0", 1), hash);
    }
    return fmt::format("{:016x}", hash);
}

nlohmann::json HintTable::toJson() const {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [hash, entry] : states) {
        entries[hash] = {entry.distance ? nlohmann::json(*entry.distance) : nlohmann::json(nullptr),
                         entry.move.empty() ? nlohmann::json(nullptr) : nlohmann::json(entry.move)};
    }
    return {{"scene", scene}, {"content", content}, {"start", start}, {"length", length}, {"states", entries}};
}

std::string HintTable::toText() const {
    const nlohmann::json json = toJson();
    std::string text = "{";
    for (const char* name : {"scene", "content", "start", "length"}) {
        text += fmt::format("\"{}\": {}, ", name, json[name].dump());
    }
    text += "\"states\": {";
    // Only the later entries are preceded by a comma, so each state has its own line and none
    // trails a comma.
    const char* separator = "\n";
    for (const auto& [hash, value] : json["states"].items()) { // sorted by key
        text += separator + nlohmann::json(hash).dump() + ": " + value.dump();
        separator = ",\n";
    }
    // Plain text, not a format string: both braces are written, one closing the states and one the
    // document.
    return text + "\n}}\n";
}

HintTable HintTable::fromJson(const nlohmann::json& json, const std::string& file) {
    auto text = [&](const char* name) {
        if (!json.contains(name) || !json[name].is_string()) {
            refuse(file, fmt::format("/{}: expected a text", name));
        }
        return json[name].get<std::string>();
    };
    if (!json.is_object()) {
        refuse(file, "expected an object");
    }
    HintTable table;
    table.scene = text("scene");
    table.content = text("content");
    table.start = text("start");
    if (!json.contains("length") || !json["length"].is_number_integer() || json["length"].get<int>() < 0) {
        refuse(file, "/length: expected a whole number of moves");
    }
    table.length = json["length"].get<int>();
    if (!json.contains("states") || !json["states"].is_object()) {
        refuse(file, "/states: expected an object");
    }
    for (const auto& [hash, value] : json["states"].items()) {
        // Checks the shape first, so value[1] below is read only from an array of two. [3, "+X"]
        // and [null, null] pass; [0, "+X"], [null, "+X"] and [3] are refused.
        const bool distance = value.is_array() && value.size() == 2 &&
                              (value[0].is_null() || (value[0].is_number_integer() && value[0].get<int>() > 0));
        if (!distance || !(value[1].is_null() || value[1].is_string()) || value[0].is_null() != value[1].is_null()) {
            refuse(file, "/states/" + hash + ": expected [distance, move] or [null, null] for a dead end");
        }
        HintEntry entry;
        if (!value[0].is_null()) {
            entry.distance = value[0].get<int>();
            entry.move = value[1].get<std::string>();
        }
        table.states.emplace(hash, std::move(entry));
    }
    // Also means that a table without states is refused.
    if (!table.states.contains(table.start)) {
        refuse(file, "/start: the start is not among the states");
    }
    return table;
}

std::optional<HintTable> HintTable::load(const Platform::ContentSource& content, const std::string& scene) {
    const std::string path = hintTablePath(scene);
    // A level without a table is no error and gives nothing, while a table that is there but
    // malformed throws.
    if (!content.contains(path)) {
        return std::nullopt;
    }
    const Platform::Serialization::Json json = Platform::Serialization::SceneFormat::readJson(content, path, path);
    // Goes through text to turn the serialization Json into the nlohmann::json that fromJson
    // takes.
    return fromJson(nlohmann::json::parse(json.dump()), path);
}

// Null means the state is not in the table, whereas an entry without a distance is a known dead
// end. The pointer leads into this table and must not outlive it.
const HintEntry* HintTable::find(const std::string& hintKey) const {
    const auto at = states.find(hintKeyHash(hintKey));
    return at == states.end() ? nullptr : &at->second;
}

} // namespace Tessaro::App

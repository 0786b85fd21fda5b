/*
 * Resolves the ids of a scene file to objects and tracks where a read stands, so that errors can
 * name the file and the JSON pointer. An id is looked up among a scope's own ids first, then
 * through template copies, then through grids, and the last two pass the rest of the id on to the
 * copy's own scope. ReadContext holds the current file, scope and path; enter swaps all three for
 * a template copy, and the returned Switch puts them back when it is destroyed.
 */
#include "platform/serialization/ReadContext.h"

#include <algorithm>
#include <utility>

namespace Platform::Serialization {

std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        // dump() adds the quotes and escapes line breaks, so the message stays on one line.
        return "the text " + value.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    // Binary and discarded values end up here.
    default:
        return "a value";
    }
}

namespace {
// A cell's number as a grid copy's id spells it (no sign, no leading zeros); the text after it stays.
bool readCellNumber(std::string_view& text, std::size_t& number) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    // "0" and "12" pass, "07" does not, so a cell has just one spelling. Nine digits at most keep
    // the number within 32 bits. On failure text is left untouched.
    if (digits == 0 || digits > 9 || (digits > 1 && text[0] == '0')) {
        return false;
    }
    number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        number = number * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    text.remove_prefix(digits);
    return true;
}

// Takes c off the front only if it is there, which lets findInGrid chain the reads with || and
// stop at the first mismatch.
bool skip(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}
} // namespace

// An empty ids_ means the short list is in use. The ninth distinct id moves the eight listed ones
// into the table, and from then on only the table is filled. In both forms a repeated id replaces
// the earlier object.
void IdScope::add(std::string_view id, SceneObject& object) {
    if (ids_.empty()) {
        for (auto& [listed, found] : listed_) {
            if (listed == id) {
                found = &object;
                return;
            }
        }
        if (listed_.size() < ListedIds) {
            listed_.emplace_back(id, &object);
            return;
        }
        for (auto& [listed, found] : listed_) {
            ids_.emplace(std::move(listed), found);
        }
        listed_.clear();
    }
    ids_[std::string(id)] = &object;
}

void IdScope::addCopy(const std::string& prefix, SceneObject& root, const IdScope& inner) {
    copies_[prefix] = Copy{&root, &inner};
}

// Hashing cannot answer a prefix question, so this goes through the entries one by one. A copy
// counts by its name, not by the ids inside it.
bool IdScope::hasIdStartingWith(std::string_view prefix) const {
    const auto starts = [&](const std::string& id) { return std::string_view(id).starts_with(prefix); };
    return std::any_of(listed_.begin(), listed_.end(), [&](const auto& entry) { return starts(entry.first); }) ||
           std::any_of(ids_.begin(), ids_.end(), [&](const auto& entry) { return starts(entry.first); }) ||
           std::any_of(copies_.begin(), copies_.end(), [&](const auto& entry) { return starts(entry.first); });
}

// Grids are held by pointer, so the returned reference stays valid when later grids make the
// vector grow.
IdScope::Grid& IdScope::addGrid(std::string id) {
    return *grids_.emplace_back(std::make_unique<Grid>(std::move(id)));
}

// Needs beginLayer first, since the height is the index of the latest layer. Cells must come in
// rising row and column order, because scopeAt does a binary search over the keys and nothing
// sorts them.
void IdScope::Grid::add(std::size_t row, std::size_t column, SceneObject& root, const IdScope& inner) {
    cells_.push_back(Cell{keyOf(rows_.size() - 1, row, column), &root, &inner});
}

const IdScope* IdScope::Grid::scopeAt(std::size_t x, std::size_t y, std::size_t z, SceneObject*& root) const {
    if (y >= rows_.size() || z >= rows_[y]) {
        return nullptr;
    }
    // Rows are stored from the farthest on, so z is turned round: in a layer of 5 rows, z = 4 is
    // row 0 and z = 0 is row 4. The check above keeps the subtraction from wrapping.
    const std::uint64_t key = keyOf(y, rows_[y] - 1 - z, x);
    auto it = std::lower_bound(cells_.begin(), cells_.end(), key,
                               [](const Cell& cell, std::uint64_t wanted) { return cell.key < wanted; });
    if (it == cells_.end() || it->key != key) {
        return nullptr;
    }
    root = it->root;
    return it->inner;
}

// An own id hides a copy of the same name.
SceneObject* IdScope::findOwn(std::string_view id) const {
    if (ids_.empty()) {
        for (const auto& [listed, found] : listed_) {
            if (listed == id) {
                return found;
            }
        }
    } else if (auto it = ids_.find(std::string(id)); it != ids_.end()) {
        return it->second;
    }
    const Copy* copy = findCopy(id);
    return copy ? copy->root : nullptr;
}

const IdScope::Copy* IdScope::findCopy(std::string_view prefix) const {
    if (copies_.empty()) {
        return nullptr;
    }
    auto it = copies_.find(std::string(prefix));
    return it == copies_.end() ? nullptr : &it->second;
}

SceneObject* IdScope::findInGrid(std::string_view id) const {
    for (const auto& grid : grids_) {
        const std::string& name = grid->id();
        // The length is checked first, so that reading the character after the name stays in
        // range.
        if (id.size() <= name.size() || id.compare(0, name.size(), name) != 0 || id[name.size()] != '@') {
            continue;
        }
        std::string_view rest = id.substr(name.size() + 1);
        std::size_t x = 0;
        std::size_t y = 0;
        std::size_t z = 0;
        // For grid "g", "g@1,0,12/door" gives x = 1, y = 0, z = 12 and leaves "/door", which is
        // then looked up as "door" in that copy's scope.
        if (!readCellNumber(rest, x) || !skip(rest, ',') || !readCellNumber(rest, y) || !skip(rest, ',') ||
            !readCellNumber(rest, z) || (!rest.empty() && rest.front() != '/')) {
            continue;
        }
        SceneObject* root = nullptr;
        const IdScope* inner = grid->scopeAt(x, y, z, root);
        if (!inner) {
            continue;
        }
        if (rest.empty()) {
            return root;
        }
        if (SceneObject* found = inner->find(rest.substr(1))) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* IdScope::find(std::string_view id) const {
    if (SceneObject* own = findOwn(id)) {
        return own;
    }
    // "copy/id", where the copy's own ids may hold a '/' of their own copies.
    for (std::size_t slash = id.find('/'); slash != std::string_view::npos; slash = id.find('/', slash + 1)) {
        // "a/b/c" is tried as copy "a" with "b/c", then as copy "a/b" with "c"; a miss inside one
        // copy does not end the search.
        if (const Copy* copy = findCopy(id.substr(0, slash))) {
            if (SceneObject* found = copy->inner->find(id.substr(slash + 1))) {
                return found;
            }
        }
    }
    return grids_.empty() ? nullptr : findInGrid(id);
}

std::string ReadContext::pointer() const {
    if (path_.empty()) {
        return "/";
    }
    std::string text;
    for (const auto& segment : path_) {
        text += '/';
        // Going character by character keeps an inserted '~' from being escaped again: "a/b~c"
        // becomes "a~1b~0c".
        for (char c : segment) {
            // JSON pointer escapes
            if (c == '~') {
                text += "~0";
            } else if (c == '/') {
                text += "~1";
            } else {
                text += c;
            }
        }
    }
    return text;
}

std::string ReadContext::message(const std::string& what) const {
    return file_ + ": " + pointer() + ": " + what;
}

void ReadContext::fail(const std::string& what) const {
    throw SceneFileError(message(what));
}

// Keep the result in a named variable: a discarded Switch restores the old state at once. Segments
// opened after this must end before it does, or they would pop keys off the restored path.
ReadContext::Switch ReadContext::enter(std::string file, IdScope& scope, std::vector<std::string> path) {
    // Braced initialisation runs left to right, and the returned value is never copied.
    return Switch{*this, std::exchange(file_, std::move(file)), std::exchange(scope_, &scope),
                  std::exchange(path_, std::move(path))};
}

} // namespace Platform::Serialization

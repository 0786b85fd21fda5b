/*
 * Makes mutants of JSON fuzzer inputs by editing the parsed tree rather than the bytes. mutate
 * parses the input, builds a new TreeMutation for each attempted change and writes the tree back;
 * text that does not parse, or a result too large for the buffer, goes to libFuzzer's byte
 * mutations instead. crossOver copies a value of one document into another. TreeMutation draws new
 * values, words and keys from the document itself and from a JsonVocabulary, which learn fills
 * from sample documents and the JsonMutator constructor tidies once.
 */
#include "support/JsonMutator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

// libFuzzer defines this, so the program has to be linked with it. It edits the buffer in place
// and returns the new size, at most maxSize.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Tessaro::Fuzz {

namespace {

// Key order kept, so that a mutation changes one thing and not the order the reader meets the rest in.
using Json = JsonMutator::Json;
using Random = std::mt19937;

std::optional<Json> parse(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A value the callback refuses is merely dropped, and the rest of the document would still
    // parse. The flag tells such a trimmed document from a whole one, and once set it makes the
    // callback refuse everything that follows.
    bool tooDeep = false;
    // Deeper documents are left to the byte mutations: writing them out recurses.
    const auto watchDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > static_cast<int>(JsonMutator::MaxDepth);
        return !tooDeep;
    };
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which the next check turns into nullopt.
    Json parsed = Json::parse(text.begin(), text.end(), watchDepth, false);
    if (tooDeep || parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

// Gives compact text without line breaks. The default handler would throw on a string that is not
// valid UTF-8; replace writes U+FFFD for the bad bytes instead, so a text such as "\xff\xfe" can
// sit in the tree without stopping the run.
std::string serialise(const Json& document) {
    // Mutated texts may hold bytes that are not UTF-8; the reader should see them as they are made.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Uniform over 0 to count - 1. count must be at least 1: with 0 the upper bound wraps round to the
// largest size_t. The standard leaves the distribution's algorithm to the library, so a seed
// repeats its choices only with the same standard library.
std::size_t below(Random& random, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// True once in inEvery calls on average, so a larger number means a rarer event.
bool chance(Random& random, unsigned inEvery) {
    return below(random, inEvery) == 0;
}

// The list must not be empty. The result refers into the list, so it lasts only as long as the
// list does.
template <class List>
const auto& pick(Random& random, const List& list) {
    return list[below(random, list.size())];
}

// A value in the document, with where it sits.
struct Slot {
    // Points into the live tree. Inserting into or erasing from a container can move its values,
    // so pointers gathered before such a change may no longer be good after it.
    Json* value;
    Json* parent;      // nullptr for the document itself
    std::size_t index; // in an array parent
    // Empty for array elements and for the document itself, which is how the mutations tell named
    // values from unnamed ones.
    std::string key;   // in an object parent
    std::size_t depth;
};

// Adds a value before its children, so the document itself comes first and the list has at least
// one entry. Callers rely on that when they draw from it without checking for empty.
void collect(Json& value, Json* parent, std::size_t index, const std::string& key, std::size_t depth,
             std::vector<Slot>& slots) {
    slots.push_back(Slot{&value, parent, index, key, depth});
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            collect(value[i], &value, i, {}, depth + 1, slots);
        }
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            collect(it.value(), &value, 0, it.key(), depth + 1, slots);
        }
    }
}

std::vector<Slot> slotsOf(Json& document) {
    std::vector<Slot> slots;
    collect(document, nullptr, 0, {}, 0, slots);
    return slots;
}

// Numbers at the edges of what readers convert them to: int, unsigned, float, double, indices.
Json edgeNumber(Random& random) {
    // The casts to int64 come before the + 1 and - 1, since the sums would overflow in int and
    // wrap to 0 in uint32. 16777217 is 2^24 + 1, the first whole number a float cannot hold;
    // 3.4028235e38 is the largest float, and 3.5e38 lies just past it while still fitting a
    // double.
    static const std::vector<Json> numbers = {0,
                                              1,
                                              -1,
                                              2,
                                              3,
                                              31,
                                              32,
                                              255,
                                              256,
                                              65535,
                                              65536,
                                              1000000,
                                              16777217,
                                              std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::min(),
                                              static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1,
                                              static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min()) - 1,
                                              std::numeric_limits<std::uint32_t>::max(),
                                              static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()) + 1,
                                              std::numeric_limits<std::int64_t>::max(),
                                              std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::uint64_t>::max(),
                                              -0.0,
                                              0.5,
                                              -0.5,
                                              1e-7,
                                              1e-45,
                                              1.17549435e-38,
                                              3.4028235e38,
                                              3.5e38,
                                              1e39,
                                              -1e39,
                                              1e300,
                                              -1e300,
                                              1.7976931348623157e308,
                                              -1.7976931348623157e308,
                                              4.9e-324,
                                              0.1,
                                              1.0000001,
                                              100000.5};
    return pick(random, numbers);
}

std::string randomText(Random& random) {
    static const std::vector<std::string> texts = {
        "",       " ",    ".",        "#",        "/",  "..",  "../x",
        "a/../b", "/abs", "a\\b",     "#0",       "#1", "#-1", "#99999999999999999999",
        "\n",     "\t",   "\xff\xfe", "\xc3\xa9", "0",  "-1",  "true",
        "null",   "x#"};
    // One time in four, a run of 1 to 300 copies of a single capital letter, to try lengths that
    // the fixed texts do not reach.
    if (chance(random, 4)) {
        return std::string(1 + below(random, 300), static_cast<char>('A' + below(random, 26)));
    }
    return pick(random, texts);
}

// The document's own texts: ids, references and names worth putting elsewhere.
std::vector<std::string> textsOf(const std::vector<Slot>& slots) {
    std::vector<std::string> texts;
    for (const Slot& slot : slots) {
        if (slot.value->is_string()) {
            texts.push_back(slot.value->get<std::string>());
        }
        if (!slot.key.empty()) {
            texts.push_back(slot.key);
        }
    }
    return texts;
}

// Meant for a single run: the slots are gathered in the constructor, and a change to the tree can
// leave them out of date. The document, vocabulary and generator are held by reference and must
// outlive the object.
class TreeMutation {
public:
    TreeMutation(Json& document, const JsonVocabulary& vocabulary, Random& random)
        : document_(document), vocabulary_(vocabulary), random_(random), slots_(slotsOf(document)) {}

    // One mutation, most of them the kinds that keep a document readable; false when the chosen one
    // had nothing to work on.
    bool run() {
        using Step = bool (TreeMutation::*)();
        // Chances in a hundred.
        static constexpr std::pair<std::size_t, Step> steps[] = {
            {20, &TreeMutation::useExample},     {12, &TreeMutation::addMember},    {8, &TreeMutation::addElement},
            {8, &TreeMutation::replaceByNumber}, {8, &TreeMutation::replaceByWord}, {10, &TreeMutation::changeArray},
            {10, &TreeMutation::changeObject},   {6, &TreeMutation::swapTexts},     {6, &TreeMutation::replaceByKind},
            {6, &TreeMutation::mutateText},      {6, &TreeMutation::wrap}};
        // The weights add up to 100, so the loop always finds a step. A roll of 25 is not below 20
        // and becomes 5, which is below 12, so addMember runs. When weights change, the sum has to
        // stay at 100 or some rolls will do nothing.
        std::size_t roll = below(random_, 100);
        for (const auto& [chance, step] : steps) {
            if (roll < chance) {
                return (this->*step)();
            }
            roll -= chance;
        }
        return false;
    }

private:
    Json& document_;
    const JsonVocabulary& vocabulary_;
    Random& random_;
    std::vector<Slot> slots_;

    Slot& anySlot() { return slots_[below(random_, slots_.size())]; }

    template <class Want>
    Slot* slotWhere(Want want) {
        std::vector<Slot*> found;
        for (Slot& slot : slots_) {
            if (want(slot)) {
                found.push_back(&slot);
            }
        }
        return found.empty() ? nullptr : found[below(random_, found.size())];
    }

    // With words in the vocabulary and texts in the document, 3/4 of the draws come from the
    // vocabulary, 1/6 from the document and 1/12 from randomText. An empty source passes its share
    // on to the next.
    std::string word() {
        if (!vocabulary_.words.empty() && !chance(random_, 4)) {
            return pick(random_, vocabulary_.words);
        }
        const auto own = textsOf(slots_);
        return own.empty() || chance(random_, 3) ? randomText(random_) : pick(random_, own);
    }

    // One draw in four, or each draw when no keys are known, takes a word instead, so texts also
    // turn up as member names.
    std::string key() {
        if (!vocabulary_.keys.empty() && !chance(random_, 4)) {
            return pick(random_, vocabulary_.keys);
        }
        return word();
    }

    // Returns a value of its own, not a reference into the tree. Even a copy of an ancestor of the
    // place it goes to is therefore finite. Rolls 7 and 8 both reach the default, so two values in
    // nine are copies.
    Json anyValue() {
        switch (below(random_, 9)) {
        case 0:
            return nullptr;
        case 1:
            return chance(random_, 2);
        case 2:
            return edgeNumber(random_);
        case 3:
            return word();
        case 4:
            return Json::array();
        case 5:
            return Json::object();
        case 6:
            return Json::array({edgeNumber(random_), edgeNumber(random_), edgeNumber(random_)});
        default:
            // A copy of another value of the document: an object where a list of objects is read, say.
            return fresh(*anySlot().value);
        }
    }

    // A copy whose unique texts (ids) are new, so that it does not clash with the original.
    Json fresh(Json value) {
        if (vocabulary_.uniqueKeys.empty()) {
            return value;
        }
        // One suffix serves the whole copy: with a draw of 417, "a" and "b" under unique keys
        // become "a~417" and "b~417". Texts under other keys stay as they are, so a reference
        // inside the copy still names the original. Two copies can draw the same number.
        const std::string suffix = "~" + std::to_string(below(random_, 1000));
        // An explicit stack instead of recursion. The pointers on it stay good because the loop
        // only assigns to strings and never adds or removes a member. A plain string passed as the
        // value itself has no key and is returned unchanged.
        std::vector<Json*> open{&value};
        while (!open.empty()) {
            Json* at = open.back();
            open.pop_back();
            if (at->is_object()) {
                for (auto it = at->begin(); it != at->end(); ++it) {
                    const auto& unique = vocabulary_.uniqueKeys;
                    if (it->is_string() && std::find(unique.begin(), unique.end(), it.key()) != unique.end()) {
                        *it = it->get<std::string>() + suffix;
                    } else if (it->is_structured()) {
                        open.push_back(&it.value());
                    }
                }
            } else if (at->is_array()) {
                for (auto& item : *at) {
                    open.push_back(&item);
                }
            }
        }
        return value;
    }

    // Values for a key: the vocabulary's examples and the document's own values under that key.
    std::vector<const Json*> examplesOf(const std::string& name, const Json* besides) {
        std::vector<const Json*> found;
        if (auto it = vocabulary_.examples.find(name); it != vocabulary_.examples.end()) {
            for (const Json& example : it->second) {
                found.push_back(&example);
            }
        }
        for (const Slot& slot : slots_) {
            if (slot.key == name && slot.value != besides) {
                found.push_back(slot.value);
            }
        }
        return found;
    }

    bool useExample() {
        Slot* slot = slotWhere([](const Slot& s) { return !s.key.empty(); });
        if (!slot) {
            return false;
        }
        const auto examples = examplesOf(slot->key, slot->value);
        if (examples.empty()) {
            return false;
        }
        Json replacement = fresh(*pick(random_, examples));
        // An example equal to the present value would change nothing. Returning false lets mutate
        // try another mutation instead of counting this one.
        if (replacement == *slot->value) {
            return false;
        }
        *slot->value = std::move(replacement);
        return true;
    }

    // The keys an object of its kind takes, or none when its kind is not known.
    const std::vector<std::string>* keysOfKind(const Json& object) const {
        if (vocabulary_.kindKey.empty()) {
            return nullptr;
        }
        auto kind = object.find(vocabulary_.kindKey);
        if (kind == object.end() || !kind->is_string()) {
            return nullptr;
        }
        auto keys = vocabulary_.keysOfKind.find(kind->get<std::string>());
        return keys == vocabulary_.keysOfKind.end() ? nullptr : &keys->second;
    }

    bool addMember() {
        Slot* slot = slotWhere([](const Slot& s) { return s.value->is_object(); });
        if (!slot) {
            return false;
        }
        Json& object = *slot->value;
        std::string name;
        const auto* known = keysOfKind(object);
        // Four times in five a known kind gets one of its own keys; otherwise the key may be
        // foreign to it. The name may already be present, in which case the assignment below
        // replaces that member's value.
        if (known && !known->empty() && !chance(random_, 5)) {
            name = pick(random_, *known);
        } else {
            name = key();
        }
        const auto examples = examplesOf(name, nullptr);
        // Since C++17 the right side of an assignment is evaluated first. That matters here:
        // examples may point into this very object, and object[name] can add a member and move the
        // others, so the copy has to be made before.
        object[name] = examples.empty() || chance(random_, 5) ? anyValue() : fresh(*pick(random_, examples));
        return true;
    }

    bool addElement() {
        Slot* slot = slotWhere([](const Slot& s) { return s.value->is_array(); });
        if (!slot) {
            return false;
        }
        Json& array = *slot->value;
        // Candidates are the vocabulary's elements for this array's key and the elements already
        // in the array. The pool points into the array, so the chosen one is copied by fresh
        // before the insert moves anything.
        std::vector<const Json*> pool;
        if (auto it = vocabulary_.elements.find(slot->key); it != vocabulary_.elements.end()) {
            for (const Json& element : it->second) {
                pool.push_back(&element);
            }
        }
        for (const Json& element : array) {
            pool.push_back(&element);
        }
        Json added;
        const bool kinded = !array.empty() && array.front().is_object() && keysOfKind(array.front());
        if (kinded && chance(random_, 3)) {
            // A new member of a list of kinds, with its kind's name only: a component of another type.
            auto kind = vocabulary_.keysOfKind.begin();
            // kinded is true only if a kind was found in keysOfKind, so the map is not empty and
            // below gets a count of at least 1.
            std::advance(kind, static_cast<std::ptrdiff_t>(below(random_, vocabulary_.keysOfKind.size())));
            added = Json::object({{vocabulary_.kindKey, kind->first}});
        } else if (!pool.empty()) {
            added = fresh(*pick(random_, pool));
        } else {
            added = anyValue();
        }
        // size() + 1 positions, because an element may also go after the last one: an array of 2
        // offers positions 0, 1 and 2.
        array.insert(array.begin() + static_cast<std::ptrdiff_t>(below(random_, array.size() + 1)), std::move(added));
        return true;
    }

    bool replaceByKind() {
        Json replacement = anyValue();
        Slot& slot = anySlot();
        // A scalar swapped for another of the same type hardly serves a change of kind, so half of
        // those are turned down and mutate tries again. Arrays and objects are let through even
        // when the type matches.
        if (replacement.type() == slot.value->type() && !replacement.is_structured() && chance(random_, 2)) {
            return false;
        }
        *slot.value = std::move(replacement);
        return true;
    }

    bool replaceByWord() {
        // One time in four the word goes to any slot, whatever its type, so a reader also meets a
        // string where it expects something else. The other times it replaces a string, which
        // keeps the type right. replaceByNumber splits its choice the same way for numbers.
        Slot* slot = chance(random_, 4) ? &anySlot() : slotWhere([](const Slot& s) { return s.value->is_string(); });
        if (!slot) {
            return false;
        }
        *slot->value = word();
        return true;
    }

    bool replaceByNumber() {
        Slot* slot = chance(random_, 4) ? &anySlot() : slotWhere([](const Slot& s) { return s.value->is_number(); });
        if (!slot) {
            return false;
        }
        *slot->value = edgeNumber(random_);
        return true;
    }

    bool changeArray() {
        Slot* slot = slotWhere([](const Slot& s) { return s.value->is_array() && !s.value->empty(); });
        if (!slot) {
            return false;
        }
        Json& array = *slot->value;
        const std::size_t from = below(random_, array.size());
        // Works out the iterator from the array as it is at the call. An iterator kept from before
        // an insert or erase would no longer be valid.
        const auto at = [&array](std::size_t index) { return array.begin() + static_cast<std::ptrdiff_t>(index); };
        switch (below(random_, 4)) {
        case 0: { // duplicate
            // Copied before the insert, which may move the array's elements while it makes room.
            Json copy = fresh(array[from]);
            array.insert(at(below(random_, array.size() + 1)), std::move(copy));
            break;
        }
        case 1: // delete
            array.erase(at(from));
            break;
        case 2: { // move
            Json moved = std::move(array[from]);
            array.erase(at(from));
            // The size is read after the erase: from an array of 3, 2 elements remain and the
            // positions run from 0 to 2.
            array.insert(at(below(random_, array.size() + 1)), std::move(moved));
            break;
        }
        default: { // a copy of some other value joins the list
            Json copy = fresh(*anySlot().value);
            array.insert(at(below(random_, array.size() + 1)), std::move(copy));
            break;
        }
        }
        return true;
    }

    bool changeObject() {
        Slot* slot = slotWhere([](const Slot& s) { return s.value->is_object() && !s.value->empty(); });
        if (!slot) {
            return false;
        }
        Json& object = *slot->value;
        auto member = object.begin();
        std::advance(member, static_cast<std::ptrdiff_t>(below(random_, object.size())));
        // A copy of the key, because erasing the member destroys the one the iterator refers to.
        const std::string name = member.key();
        switch (below(random_, 4)) {
        case 0: // delete
            object.erase(name);
            break;
        case 1: { // duplicate under another name
            Json copy = fresh(member.value());
            // If the drawn key is already in the object, its value is overwritten and the number
            // of members stays the same.
            object[key()] = std::move(copy);
            break;
        }
        case 2: { // rename
            Json value = std::move(member.value());
            object.erase(name);
            object[key()] = std::move(value);
            break;
        }
        default: { // move into another object of the document, or to the end of the same one
            Json value = std::move(member.value());
            object.erase(name);
            // Slots below this object may point at moved values: look the target up afresh.
            slots_ = slotsOf(document_);
            // slot pointed into the old list and must not be used from here on; name and value are
            // separate copies and still hold. The object just shortened is among the candidates
            // even if it is now empty. A member of the same name in the target is overwritten.
            Slot* target = slotWhere([](const Slot& s) { return s.value->is_object(); });
            (target ? *target->value : document_)[name] = std::move(value);
            break;
        }
        }
        return true;
    }

    // Two texts under the same key change places (two ids, a reference and an id), or one takes
    // the other's value (a reference now naming another object).
    bool swapTexts() {
        std::map<std::string, std::vector<Json*>> byKey;
        std::vector<Json*> all;
        for (Slot& slot : slots_) {
            if (slot.value->is_string()) {
                all.push_back(slot.value);
                if (!slot.key.empty()) {
                    byKey[slot.key].push_back(slot.value);
                }
            }
        }
        // Keys with a single text are left out, since there is nothing to trade. The pointers
        // refer to lists inside byKey, which is not changed after this point.
        std::vector<const std::vector<Json*>*> pairs;
        for (const auto& [name, texts] : byKey) {
            if (texts.size() >= 2) {
                pairs.push_back(&texts);
            }
        }
        if (!pairs.empty() && !chance(random_, 3)) {
            const auto& texts = *pick(random_, pairs);
            // Both draws come from the same list and may give the same text; the comparison then
            // returns false so that another mutation is tried. Only strings change places, so the
            // shape of the tree stays as it was.
            Json* a = pick(random_, texts);
            Json* b = pick(random_, texts);
            std::swap(*a, *b);
            return a != b;
        }
        if (all.size() < 2) {
            return false;
        }
        *pick(random_, all) = *pick(random_, all);
        return true;
    }

    // libFuzzer's byte mutations on one text, so that names change a little as well as wholesale.
    bool mutateText() {
        Slot* slot = slotWhere([](const Slot& s) { return s.value->is_string(); });
        if (!slot) {
            return false;
        }
        std::string text = slot->value->get<std::string>();
        // An empty text has no bytes to vary, so it gets a whole word instead.
        if (text.empty()) {
            *slot->value = word();
            return true;
        }
        const std::size_t size = text.size();
        // Leaves 16 spare bytes for growth: a text of 5 bytes is passed with size 5 and a limit of
        // 21. The resize that follows cuts the string to the length libFuzzer returned, so unused
        // padding does not stay in the text.
        text.resize(size + 16);
        text.resize(
            std::min(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()), text.size()));
        *slot->value = std::move(text);
        return true;
    }

    bool wrap() {
        Slot& slot = anySlot();
        // A slot at depth MaxDepth - 1 gives MaxDepth + 1 and is refused; one at MaxDepth - 2 may
        // still be wrapped.
        if (slot.depth + 2 > JsonMutator::MaxDepth) {
            return false;
        }
        Json inner = std::move(*slot.value);
        if (chance(random_, 2)) {
            *slot.value = Json::array({std::move(inner)});
        } else {
            *slot.value = Json::object({{key(), std::move(inner)}});
        }
        return true;
    }
};

// Writes the whole text or nothing. JSON text is never empty, so 0 can only mean that it did not
// fit, and out is then untouched.
std::size_t store(const std::string& text, std::uint8_t* out, std::size_t maxSize) {
    if (text.size() > maxSize) {
        return 0;
    }
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

} // namespace

// Appends to what is already there, so it can be called for several documents; repeats stay until
// tidy. It does not set kindKey, keysOfKind or uniqueKeys, which have to come from elsewhere.
void JsonVocabulary::learn(const Json& document) {
    constexpr std::size_t LongestWord = 80;
    constexpr std::size_t LargestExample = 2048; // bytes written out; larger values make slow mutants
    const auto small = [](const Json& value) { return serialise(value).size() <= LargestExample; };
    std::vector<const Json*> open{&document};
    while (!open.empty()) {
        const Json& value = *open.back();
        open.pop_back();
        if (value.is_string() && value.get_ref<const std::string&>().size() <= LongestWord) {
            words.push_back(value.get<std::string>());
        } else if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                keys.push_back(it.key());
                // A member that is too large is not kept as an example, but it is still opened
                // below, so its smaller parts are learned.
                if (small(it.value())) {
                    examples[it.key()].push_back(it.value());
                }
                if (it->is_array()) {
                    for (const Json& element : *it) {
                        if (small(element)) {
                            elements[it.key()].push_back(element);
                        }
                    }
                }
                open.push_back(&it.value());
            }
        } else if (value.is_array()) {
            for (const Json& item : value) {
                open.push_back(&item);
            }
        }
    }
}

// Removing repeats makes each name equally likely to be drawn, however often the samples used it.
void JsonVocabulary::tidy() {
    constexpr std::size_t MostExamples = 32; // of one key, so that every key's examples come up
    const auto names = [](std::vector<std::string>& list) {
        // std::unique only drops neighbours that are equal, so the list has to be sorted first.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    const auto values = [](std::map<std::string, std::vector<Json>>& byKey) {
        for (auto& [name, list] : byKey) {
            std::vector<Json> distinct;
            std::vector<std::string> seen;
            for (Json& value : list) {
                std::string text = serialise(value);
                // Values count as equal when their written text is equal. The first 32 distinct
                // ones are kept in the order they were learned and later ones are dropped, so the
                // order of the samples decides which survive.
                if (std::find(seen.begin(), seen.end(), text) == seen.end() && distinct.size() < MostExamples) {
                    seen.push_back(std::move(text));
                    distinct.push_back(std::move(value));
                }
            }
            list = std::move(distinct);
        }
    };
    names(keys);
    names(words);
    names(uniqueKeys);
    for (auto& [kind, list] : keysOfKind) {
        names(list);
    }
    values(examples);
    values(elements);
}

// Takes the vocabulary over and tidies it once here; mutate and crossOver are const and only read
// it. Whatever is to be learned must be learned before this point.
JsonMutator::JsonMutator(JsonVocabulary vocabulary) : vocabulary_(std::move(vocabulary)) {
    vocabulary_.tidy();
}

std::size_t JsonMutator::mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) const {
    Random random(seed);
    std::optional<Json> document = parse(data, size);
    // Byte mutations now and then on JSON too: the reader's own checks of the text need them.
    if (!document || chance(random, 10)) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    // Mostly one change, so that a mutant that still reads is common; a mutation that found nothing
    // to work on is tried again as another.
    const std::size_t roll = below(random, 20);
    // Of the 20 rolls, 0 to 11 ask for one change, 12 to 16 for two and 17 to 19 for three: 60, 25
    // and 15 in a hundred.
    const std::size_t wanted = roll < 12 ? 1 : roll < 17 ? 2 : 3;
    std::size_t made = 0;
    // The limit of 16 ends the loop for documents that offer little to work on: a bare number has
    // no member, array or text for many of the steps. Each attempt builds a new TreeMutation
    // because the previous one may have moved values its slots point to.
    for (std::size_t attempt = 0; attempt < 16 && made < wanted; ++attempt) {
        made += TreeMutation(*document, vocabulary_, random).run() ? 1 : 0;
    }
    const std::size_t written = store(serialise(*document), data, maxSize);
    // A result that does not fit left data untouched, so the byte mutations start from the
    // original input and its original size.
    return written > 0 ? written : LLVMFuzzerMutate(data, size, maxSize);
}

std::size_t JsonMutator::crossOver(const std::uint8_t* first, std::size_t firstSize, const std::uint8_t* second,
                                   std::size_t secondSize, std::uint8_t* out, std::size_t maxOutSize,
                                   unsigned seed) const {
    std::optional<Json> into = parse(first, firstSize);
    std::optional<Json> from = parse(second, secondSize);
    if (!into || !from) {
        return 0;
    }
    Random random(seed);
    std::vector<Slot> donors = slotsOf(*from);
    std::vector<Slot> places = slotsOf(*into);
    // Copied out of the second document, so it can be moved into the first. Its ids are kept as
    // they are, without the new suffixes that TreeMutation gives its copies.
    Json graft = *donors[below(random, donors.size())].value;
    Slot& place = places[below(random, places.size())];
    // Half the time an array or object takes the graft in as a further value; otherwise the graft
    // replaces what was there. If the place is the document itself, that replaces the whole
    // document.
    if (place.value->is_array() && chance(random, 2)) {
        place.value->push_back(std::move(graft));
    } else if (place.value->is_object() && chance(random, 2) && !donors.empty()) {
        // A second draw, separate from the one for the graft, so a value often arrives under a key
        // that belonged to another. Array elements and the document itself have no key, hence the
        // fixed name.
        const Slot& named = donors[below(random, donors.size())];
        (*place.value)[named.key.empty() ? std::string("graft") : named.key] = std::move(graft);
    } else {
        *place.value = std::move(graft);
    }
    return store(serialise(*into), out, maxOutSize);
}

} // namespace Tessaro::Fuzz

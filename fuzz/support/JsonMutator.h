#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tessaro::Fuzz {

// What the mutations know of a JSON format. Byte flips almost never turn a key into another valid
// key, or a type name into another type's, and strict readers refuse a document at its first
// unknown key; values seen in good documents keep most mutants readable, so they get past the first
// checks into the code behind.
struct JsonVocabulary {
    using Json = nlohmann::ordered_json;

    std::vector<std::string> keys;  // member names
    std::vector<std::string> words; // string values: type names, paths, enumeration values
    // Values seen under each key in good documents, and the elements of lists seen under each key.
    std::map<std::string, std::vector<Json>> examples;
    std::map<std::string, std::vector<Json>> elements;
    // An object whose member kindKey names a kind takes the keys keysOfKind lists for it (the
    // fields of a component by its "type").
    std::string kindKey;
    std::map<std::string, std::vector<std::string>> keysOfKind;
    // Keys whose texts must be unique in a document (ids): a copied value gets fresh ones.
    std::vector<std::string> uniqueKeys;

    // Takes the keys, short texts, examples and elements of a good document.
    void learn(const Json& document);
    // Sorts the names and drops repeats.
    void tidy();
};

// Structure-aware mutations for targets whose inputs are JSON. An input that parses is mutated as a
// tree (a value replaced by an example, another kind, a known word or a number at the edge of a
// range; a member or list element added, duplicated, deleted or moved; two texts under the same key
// swapped, as ids and the references to them) and written out again. Anything else, or a result
// that would not fit, goes to libFuzzer's own byte mutations, which also run now and then on the
// text. Deterministic for a given seed, as libFuzzer expects.
class JsonMutator {
public:
    using Json = nlohmann::ordered_json;
    // Deeper documents go to the byte mutations: writing them out recurses.
    static constexpr std::size_t MaxDepth = 256;

    explicit JsonMutator(JsonVocabulary vocabulary);

    // LLVMFuzzerCustomMutator: data holds size bytes and room for maxSize; returns the new size.
    std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) const;
    // LLVMFuzzerCustomCrossOver: a value of the second input grafted into the first; 0 when either
    // is not JSON or the result would not fit.
    std::size_t crossOver(const std::uint8_t* first, std::size_t firstSize, const std::uint8_t* second,
                          std::size_t secondSize, std::uint8_t* out, std::size_t maxOutSize, unsigned seed) const;

    const JsonVocabulary& vocabulary() const { return vocabulary_; }

private:
    JsonVocabulary vocabulary_;
};

} // namespace Tessaro::Fuzz

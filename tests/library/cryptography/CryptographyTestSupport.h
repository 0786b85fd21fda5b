/*
 * Gives the tests byte and text conversions, a map-backed storage and a second cipher to compare
 * results with. The storage's entries and counters are public, so a test can look past a wrapper
 * at what was really written, or plant entries of its own. The cipher adds and strips no padding:
 * callers hand it whole 32-byte blocks and get back as many bytes as they gave.
 */
#pragma once

// Helpers the cryptography tests share: hexadecimal text, an in-memory key-value storage, and the
// independent Rijndael implementation (libmcrypt) the tests hold ours against.

#include "library/storage/IKeyValueStorage.h"

#include <mcrypt.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CryptographyTest {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "6180" gives 0x61 and 0x80. The bound i + 1 keeps both digits
// inside the text: an empty text gives no bytes, and an odd last digit is dropped.
inline Bytes fromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A key-value storage in memory that counts saves and deletes.
class MemoryKeyValueStorage : public Varnel::Storage::IKeyValueStorage {
public:
    // A nullopt value is kept as an entry of its own, so hasKey is true for it afterwards.
    void storeValue(const std::string& key, const std::optional<std::string>& value) override { entries[key] = value; }
    void deleteValue(const std::string& key) override { entries.erase(key); }
    std::optional<std::string> getValue(const std::string& key,
                                        const std::optional<std::string>& defaultValue) override {
        const auto found = entries.find(key);
        // The default stands in only for a missing key; an entry holding nullopt returns nullopt.
        return found == entries.end() ? defaultValue : found->second;
    }
    bool hasKey(const std::string& key) override { return entries.contains(key); }
    void save() override { ++saves; }
    void deleteAll() override {
        entries.clear();
        ++deletes;
    }

    std::map<std::string, std::optional<std::string>> entries;
    int saves = 0;
    int deletes = 0;
};

// libmcrypt's "rijndael-256" (256-bit block) in ECB or CBC mode, without padding.
class McryptRijndael256 {
public:
    // mode: "ecb" or "cbc"; cbc needs a 32-byte iv.
    static Bytes encrypt(const char* mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         Bytes data) {
        // data is the function's own copy and is changed in place, so the caller's bytes stay as
        // they were.
        run(mode, key, iv, data, true);
        return data;
    }
    static Bytes decrypt(const char* mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         Bytes data) {
        run(mode, key, iv, data, false);
        return data;
    }

private:
    static void run(const char* mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, Bytes& data,
                    bool encrypting) {
        std::string algorithm = "rijndael-256";
        std::string modeName = mode;
        MCRYPT module = mcrypt_module_open(algorithm.data(), nullptr, modeName.data(), nullptr);
        if (module == MCRYPT_FAILED) {
            throw std::runtime_error("libmcrypt has no rijndael-256");
        }
        Bytes keyCopy(key.begin(), key.end());
        Bytes ivCopy(iv.begin(), iv.end());
        // ECB callers pass an empty iv; this fills it with zeros to a full block.
        ivCopy.resize(32);
        int result = mcrypt_generic_init(module, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data());
        if (result >= 0) {
            result = encrypting ? mcrypt_generic(module, data.data(), static_cast<int>(data.size()))
                                : mdecrypt_generic(module, data.data(), static_cast<int>(data.size()));
            // Runs only after a successful init, while the module is closed on either outcome
            // before the error is thrown.
            mcrypt_generic_deinit(module);
        }
        mcrypt_module_close(module);
        if (result < 0) {
            throw std::runtime_error("libmcrypt failed");
        }
    }
};

} // namespace CryptographyTest

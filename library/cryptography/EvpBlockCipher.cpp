/*
 * Runs a named block cipher through libcrypto's EVP interface. Construction loads the providers
 * and takes the cipher from a process-wide cache, or throws when there is none. encrypt and
 * decrypt both end in run, which checks the key and IV sizes, uses a fresh context for each call
 * and returns just the bytes written. Failures reported by libcrypto come out as Platform
 * exceptions, with its error queue cleared first.
 */
#include "library/cryptography/EvpBlockCipher.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace Varnel::Cryptography {

namespace {

// Loading any provider by hand stops libcrypto from loading the default one by itself, so both are
// loaded here, together and once. Single DES lives only in the legacy provider.
struct Providers {
    OSSL_PROVIDER* defaultProvider = nullptr;
    OSSL_PROVIDER* legacyProvider = nullptr;

    Providers() {
        defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
        legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
        // A legacy provider that fails to load is no error yet: the null pointer stays for
        // raiseMissing to test, and clearing the queue keeps the failure out of later, unrelated
        // error reports.
        ERR_clear_error();
    }
};

const Providers& providers() {
    static const Providers loaded;
    return loaded;
}

std::string modulesFolder() {
    // This variable overrides the built-in folder in libcrypto as well, so the message names the
    // same place.
    if (const char* folder = std::getenv("OPENSSL_MODULES")) {
        return folder;
    }
    return OPENSSL_info(OPENSSL_INFO_MODULES_DIR);
}

[[noreturn]] void raiseMissing(const std::string& owner, const char* algorithm, bool legacy) {
    if (legacy && providers().legacyProvider == nullptr) {
        Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            owner, fmt::format("{0} needs OpenSSL's legacy provider, which could not be loaded from {1}.", algorithm,
                               modulesFolder()));
    }
    Tools::CommonTools::throwException<Platform::InvalidOperationException>(
        owner, fmt::format("OpenSSL offers no {0} cipher.", algorithm));
}

// Fetched once per algorithm and kept for the process. Never destroyed: libcrypto tears itself down at
// exit, and freeing a cipher after that would touch freed memory.
const EVP_CIPHER* fetchCipher(const char* algorithm, const std::string& owner, bool legacy) {
    static std::mutex guard;
    static auto& fetched = *new std::map<std::string, EVP_CIPHER*, std::less<>>();
    // Has to come before the first fetch so that both providers are in place. The static behind it
    // is initialised once even when threads race, so it needs no lock.
    providers();
    const std::lock_guard lock(guard);
    if (const auto found = fetched.find(algorithm); found != fetched.end()) {
        return found->second;
    }
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, algorithm, nullptr);
    ERR_clear_error();
    // Throwing before emplace keeps null out of the cache, so a later construction tries the fetch
    // again.
    if (cipher == nullptr) {
        raiseMissing(owner, algorithm, legacy);
    }
    fetched.emplace(algorithm, cipher);
    return cipher;
}

// Lets unique_ptr free the context on each way out of run, exceptions included.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// libcrypto counts in int; longer inputs go through in pieces.
constexpr std::size_t PIECE = std::size_t{1} << 30;

} // namespace

// Members are initialised in the order of their declaration, so cipher_ must be declared before
// owner_; otherwise fetchCipher would read an owner that was already moved from.
EvpBlockCipher::EvpBlockCipher(const char* algorithm, std::string owner, bool legacy)
    : cipher_(fetchCipher(algorithm, owner, legacy)), owner_(std::move(owner)) {}

std::size_t EvpBlockCipher::defaultKeySize() const {
    return static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher_));
}

std::size_t EvpBlockCipher::defaultIvSize() const {
    return static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher_));
}

std::vector<std::uint8_t> EvpBlockCipher::encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                                  std::span<const std::uint8_t> plain) const {
    return run(true, key, iv, plain);
}

std::vector<std::uint8_t> EvpBlockCipher::decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                                  std::span<const std::uint8_t> cipher) const {
    const auto blockSize = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher_));
    // Padding makes even an empty text encrypt to one whole block, so encrypt never produces empty
    // or partial blocks. With 16-byte blocks, 32 bytes pass and 20 are refused.
    if (cipher.empty() || cipher.size() % blockSize != 0) {
        Tools::CommonTools::throwException<Platform::CryptographicException>(
            owner_, fmt::format("the encrypted data is not a whole number of {0}-byte blocks.", blockSize));
    }
    return run(false, key, iv, cipher);
}

std::vector<std::uint8_t> EvpBlockCipher::run(bool encrypting, std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> input) const {
    // libcrypto receives bare pointers without lengths, so a short key or IV would be read past
    // its end.
    if (key.size() != defaultKeySize() || iv.size() != defaultIvSize()) {
        Tools::CommonTools::throwException<Platform::ArgumentException>(
            owner_, fmt::format("the key must have {0} bytes and the IV {1}.", defaultKeySize(), defaultIvSize()));
    }
    const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex2(context.get(), cipher_, key.data(), iv.data(), encrypting ? 1 : 0, nullptr) != 1) {
        ERR_clear_error();
        Tools::CommonTools::throwException<Platform::CryptographicException>(owner_, "the cipher could not be set up.");
    }
    const auto blockSize = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher_));
    // Padding adds between one byte and a whole block: with 16-byte blocks, 5 bytes encrypt to 16
    // and 16 bytes to 32.
    std::vector<std::uint8_t> output(input.size() + blockSize);
    std::size_t written = 0;
    bool failed = false;
    // Empty input skips the loop, and when encrypting the final call alone writes the block of
    // padding.
    for (std::size_t offset = 0; offset < input.size() && !failed; offset += PIECE) {
        const std::size_t length = std::min(PIECE, input.size() - offset);
        int count = 0;
        failed = EVP_CipherUpdate(context.get(), output.data() + written, &count, input.data() + offset,
                                  static_cast<int>(length)) != 1;
        written += static_cast<std::size_t>(count);
    }
    int count = 0;
    // Skipped once an update has failed. Encrypting, it writes the last padded block; decrypting,
    // it checks the padding and leaves it out of the count.
    failed = failed || EVP_CipherFinal_ex(context.get(), output.data() + written, &count) != 1;
    ERR_clear_error();
    if (failed) {
        // A failed decryption may already have written plain text here, so it is wiped before the
        // buffer is freed.
        OPENSSL_cleanse(output.data(), output.size());
        Tools::CommonTools::throwException<Platform::CryptographicException>(
            owner_, encrypting ? "the text could not be encrypted."
                               : "the padding is invalid: a wrong password, or the text is damaged.");
    }
    written += static_cast<std::size_t>(count);
    // Drops the unused room: 32 encrypted bytes with 11 of padding leave 21 of the 48 allocated.
    output.resize(written);
    return output;
}

} // namespace Varnel::Cryptography

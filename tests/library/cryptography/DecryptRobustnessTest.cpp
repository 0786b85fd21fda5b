#include "CryptographyTestSupport.h"

#include "library/cryptography/AESStringCryptographer.h"
#include "library/cryptography/Base64.h"
#include "library/cryptography/DESStringCryptographer.h"
#include "library/cryptography/RijndaelStringCryptographer.h"
#include "library/cryptography/SimpleStringCipher.h"
#include "library/cryptography/TDESStringCryptographer.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace CryptographyTest;
using namespace Varnel::Cryptography;

// Whatever text reaches decrypt, it either decrypts or raises one of the platform's errors; the
// sanitizers of the test build catch any read out of bounds on the way.
TEST(DecryptRobustnessTest, ArbitraryTextRaisesOnlyPlatformErrors) {
    std::vector<std::unique_ptr<IStringCryptographer>> ciphers;
    ciphers.push_back(std::make_unique<RijndaelStringCryptographer>("pw"));
    ciphers.push_back(std::make_unique<AESStringCryptographer>("pw"));
    ciphers.push_back(std::make_unique<DESStringCryptographer>("pw"));
    ciphers.push_back(std::make_unique<TDESStringCryptographer>("pw"));
    ciphers.push_back(std::make_unique<SimpleStringCipher>("pw"));

    std::mt19937 generator(99);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 200);
    for (int trial = 0; trial < 400; ++trial) {
        Bytes bytes(length(generator));
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(generator));
        }
        // Raw bytes mostly fail as Base64; Base64 of them reaches the ciphers themselves.
        const std::string inputs[] = {textOf(bytes), Base64::encode(bytes)};
        for (const auto& cipher : ciphers) {
            for (const std::string& input : inputs) {
                try {
                    cipher->decrypt(input);
                } catch (const Platform::Exception&) {
                }
            }
        }
    }
}

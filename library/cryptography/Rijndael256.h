#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Varnel::Cryptography {

// Rijndael with a 256-bit block and a 256-bit key (14 rounds). This is not AES, which fixes the block at
// 128 bits, so no maintained library offers it and it is written here; the tests hold it against the
// published vectors and an independent implementation.
//
// Table-driven: fast, but its memory accesses depend on the key, so it is not meant to resist an attacker
// who shares the processor and times its caches. Round keys are wiped when it goes away.
class Rijndael256 {
public:
    static constexpr std::size_t BLOCK_SIZE = 32;
    static constexpr std::size_t KEY_SIZE = 32;
    static constexpr int ROUNDS = 14;

    // A key of any other length than 32 bytes is an argument error.
    explicit Rijndael256(std::span<const std::uint8_t> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    // One block; input and output may be the same block.
    void encryptBlock(std::span<const std::uint8_t, BLOCK_SIZE> input,
                      std::span<std::uint8_t, BLOCK_SIZE> output) const;
    void decryptBlock(std::span<const std::uint8_t, BLOCK_SIZE> input,
                      std::span<std::uint8_t, BLOCK_SIZE> output) const;

    // CBC with PKCS #7 padding under a 32-byte IV (argument error otherwise). The result of encryption is
    // always at least one block.
    std::vector<std::uint8_t> encryptCbc(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> plain) const;
    // Cipher text that is not a whole, non-zero number of blocks, or whose padding is wrong, is a
    // CryptographicException.
    std::vector<std::uint8_t> decryptCbc(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> cipher) const;

private:
    // One word per column of each round key.
    static constexpr std::size_t ROUND_KEY_WORDS = BLOCK_SIZE / 4 * (ROUNDS + 1);

    // Columns as big-endian words, one round after the other.
    std::array<std::uint32_t, ROUND_KEY_WORDS> encryptionKeys_{};
    // For the equivalent inverse cipher: in reverse round order, the inner rounds passed through
    // InvMixColumns.
    std::array<std::uint32_t, ROUND_KEY_WORDS> decryptionKeys_{};
};

} // namespace Varnel::Cryptography

/*
 * Encrypts and decrypts 32-byte blocks through lookup tables computed at compile time, and chains
 * the blocks in CBC mode with padding. Field arithmetic gives the S-box, the S-box gives its
 * inverse, and each of these gives the round table of one direction. The constructor expands the
 * key into the encryption schedule and derives the decryption schedule from it; the const methods
 * then only read both. The two block methods run one template with different keys, tables and
 * column offsets. Columns are big-endian words throughout, so row 0 is the top byte in state,
 * tables and round keys alike.
 */
#include "library/cryptography/Rijndael256.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <bit>
#include <openssl/crypto.h>

namespace Varnel::Cryptography {

namespace {

using Table = std::array<std::uint32_t, 256>;
using ByteTable = std::array<std::uint8_t, 256>;

// Doubles an element of GF(2^8). When the top bit is shifted out, 0x1B folds it back into eight
// bits: 0x57 gives 0xAE, and 0xAE gives 0x5C ^ 0x1B = 0x47.
constexpr std::uint8_t xtime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0x00));
}

// Shift-and-add multiplication with XOR as the addition: a is doubled for each bit of b and added
// where the bit is set. For 0x57 times 3 that is 0x57 ^ 0xAE = 0xF9.
constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1, a = xtime(a)) {
        if ((b & 1) != 0) {
            product ^= a;
        }
    }
    return product;
}

// The S-box: the multiplicative inverse in GF(2^8) followed by the affine map. p runs through every
// non-zero element as powers of 3 while q runs through their inverses.
constexpr ByteTable makeSubstitution() {
    ByteTable box{};
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    do {
        // Multiplies p by 3, as p plus its double.
        p = static_cast<std::uint8_t>(p ^ xtime(p));
        // These steps divide q by 3, which keeps it the inverse of p. In the first pass q goes 1,
        // 0x03, 0x0F, 0xFF, and the correction by 0x09 makes it 0xF6, the inverse of 3; box[3]
        // then becomes 0x7B.
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if ((q & 0x80) != 0) {
            q ^= 0x09;
        }
        box[p] =
            static_cast<std::uint8_t>(q ^ std::rotl(q, 1) ^ std::rotl(q, 2) ^ std::rotl(q, 3) ^ std::rotl(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the loop does not reach it, so its entry is set by hand: the affine
    // map of 0 leaves just the constant.
    box[0] = 0x63;
    return box;
}

constexpr ByteTable SUBSTITUTION = makeSubstitution();

constexpr ByteTable makeInverseSubstitution() {
    ByteTable inverse{};
    for (std::size_t i = 0; i < 256; ++i) {
        // The S-box is a permutation, so each slot is written exactly once.
        inverse[SUBSTITUTION[i]] = static_cast<std::uint8_t>(i);
    }
    return inverse;
}

constexpr ByteTable INVERSE_SUBSTITUTION = makeInverseSubstitution();

constexpr std::uint32_t column(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

// What one byte of row 0 adds to its column after SubBytes and MixColumns; rows 1 to 3 use the same word
// turned right by 8, 16 and 24 bits.
constexpr Table makeEncryptionTable() {
    Table table{};
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t s = SUBSTITUTION[i];
        // For i = 0, s is 0x63, its double 0xC6 and its triple 0xA5, so the entry is 0xC66363A5.
        // Turned right by 8 bits it is the contribution of a row 1 byte.
        table[i] = column(multiply(s, 2), s, s, multiply(s, 3));
    }
    return table;
}

// The same for InvSubBytes and InvMixColumns.
constexpr Table makeDecryptionTable() {
    Table table{};
    for (std::size_t i = 0; i < 256; ++i) {
        const std::uint8_t s = INVERSE_SUBSTITUTION[i];
        // These four factors form the matrix column that undoes the 2, 1, 1, 3 of the encryption
        // table.
        table[i] = column(multiply(s, 0x0E), multiply(s, 0x09), multiply(s, 0x0D), multiply(s, 0x0B));
    }
    return table;
}

constexpr Table ENCRYPTION_TABLE = makeEncryptionTable();
constexpr Table DECRYPTION_TABLE = makeDecryptionTable();

// Row 0 is the most significant byte: row 1 of 0x11223344 is 0x22.
constexpr std::uint8_t byteOf(std::uint32_t word, int row) {
    return static_cast<std::uint8_t>(word >> (24 - 8 * row));
}

// Building the word byte by byte makes the result independent of the machine's byte order; store
// is its exact reverse.
std::uint32_t load(const std::uint8_t* bytes) {
    return column(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void store(std::uint32_t word, std::uint8_t* bytes) {
    for (int row = 0; row < 4; ++row) {
        bytes[row] = byteOf(word, row);
    }
}

std::uint32_t substituteWord(std::uint32_t word) {
    return column(SUBSTITUTION[byteOf(word, 0)], SUBSTITUTION[byteOf(word, 1)], SUBSTITUTION[byteOf(word, 2)],
                  SUBSTITUTION[byteOf(word, 3)]);
}

std::uint32_t inverseMixColumn(std::uint32_t word) {
    // DECRYPTION_TABLE undoes a substitution first; substituting beforehand leaves InvMixColumns alone.
    return DECRYPTION_TABLE[SUBSTITUTION[byteOf(word, 0)]] ^
           std::rotr(DECRYPTION_TABLE[SUBSTITUTION[byteOf(word, 1)]], 8) ^
           std::rotr(DECRYPTION_TABLE[SUBSTITUTION[byteOf(word, 2)]], 16) ^
           std::rotr(DECRYPTION_TABLE[SUBSTITUTION[byteOf(word, 3)]], 24);
}

constexpr std::size_t COLUMNS = Rijndael256::BLOCK_SIZE / 4;
constexpr auto ROUND_COUNT = static_cast<std::size_t>(Rijndael256::ROUNDS);

// ShiftRows of a 256-bit block moves rows 1, 2 and 3 left by 1, 3 and 4 columns.
constexpr std::size_t SHIFT_1 = 1;
constexpr std::size_t SHIFT_2 = 3;
constexpr std::size_t SHIFT_3 = 4;
// Wraps a column number around the eight columns, so column 6 shifted by 3 reads column 1. A mask
// does this only because the number of columns is a power of two.
constexpr std::size_t COLUMN_MASK = 7;

// Both directions have one shape: add the first round key; then per inner round, for each column, look
// up the byte of each row in the round table (rows 1 to 3 from the columns their shift brings in, the
// word turned to the row) and add the round key; the last round substitutes without mixing. Encryption
// runs the cipher, decryption the equivalent inverse cipher with its own keys, table and S-box.
template <std::size_t FROM_1, std::size_t FROM_2, std::size_t FROM_3>
void transformBlock(const std::uint32_t* keys, const Table& table, const ByteTable& box, const std::uint8_t* input,
                    std::uint8_t* output) {
    std::array<std::uint32_t, COLUMNS> state{};
    std::array<std::uint32_t, COLUMNS> next{};
    for (std::size_t c = 0; c < COLUMNS; ++c) {
        // The whole input is read into state before any output is written, which is what lets
        // input and output be the same block.
        state[c] = load(input + 4 * c) ^ keys[c];
    }
    for (std::size_t round = 1; round < ROUND_COUNT; ++round) {
        const std::uint32_t* roundKey = keys + COLUMNS * round;
        for (std::size_t c = 0; c < COLUMNS; ++c) {
            next[c] = table[byteOf(state[c], 0)] ^ std::rotr(table[byteOf(state[(c + FROM_1) & COLUMN_MASK], 1)], 8) ^
                      std::rotr(table[byteOf(state[(c + FROM_2) & COLUMN_MASK], 2)], 16) ^
                      std::rotr(table[byteOf(state[(c + FROM_3) & COLUMN_MASK], 3)], 24) ^ roundKey[c];
        }
        // Each new column reads up to four old ones, so a round must be finished in next before it
        // replaces state.
        state = next;
    }
    const std::uint32_t* lastKey = keys + COLUMNS * ROUND_COUNT;
    for (std::size_t c = 0; c < COLUMNS; ++c) {
        const std::uint32_t word = column(box[byteOf(state[c], 0)], box[byteOf(state[(c + FROM_1) & COLUMN_MASK], 1)],
                                          box[byteOf(state[(c + FROM_2) & COLUMN_MASK], 2)],
                                          box[byteOf(state[(c + FROM_3) & COLUMN_MASK], 3)]);
        store(word ^ lastKey[c], output + 4 * c);
    }
}

[[noreturn]] void refuse(std::string_view reason) {
    Tools::CommonTools::throwException<Platform::CryptographicException>("Rijndael256", reason);
}

} // namespace

// The 8 key words grow to 120, 8 for each of 15 round keys. Each new word is the one 8 places back
// XORed with its predecessor, which is first transformed at every fourth position.
Rijndael256::Rijndael256(std::span<const std::uint8_t> key) {
    if (key.size() != KEY_SIZE) {
        Tools::CommonTools::throwException<Platform::ArgumentException>("Rijndael256", "the key must have 32 bytes.");
    }
    constexpr std::size_t keyWords = KEY_SIZE / 4;
    for (std::size_t i = 0; i < keyWords; ++i) {
        encryptionKeys_[i] = load(key.data() + 4 * i);
    }
    std::uint8_t roundConstant = 1;
    for (std::size_t i = keyWords; i < ROUND_KEY_WORDS; ++i) {
        std::uint32_t word = encryptionKeys_[i - 1];
        if (i % keyWords == 0) {
            // The turn by 8 bits moves the row 0 byte to the end before substitution, and the
            // round constant touches row 0 only.
            word = substituteWord(std::rotl(word, 8)) ^ (std::uint32_t{roundConstant} << 24);
            // Doubling in the field keeps the constant within a byte: after 0x80, used at word 64,
            // word 72 gets 0x1B.
            roundConstant = xtime(roundConstant);
        } else if (i % keyWords == 4) {
            // With an eight-word key the middle word of each group, such as word 12, is
            // substituted too, without turn or constant.
            word = substituteWord(word);
        }
        encryptionKeys_[i] = encryptionKeys_[i - keyWords] ^ word;
    }
    for (std::size_t round = 0; round <= ROUND_COUNT; ++round) {
        for (std::size_t c = 0; c < COLUMNS; ++c) {
            const std::uint32_t word = encryptionKeys_[COLUMNS * (ROUND_COUNT - round) + c];
            // The equivalent inverse cipher adds the round key after InvMixColumns instead of
            // before it, so the inner keys must go through the same linear step. The outermost two
            // meet no mixing and stay as they are.
            const bool inner = round != 0 && round != ROUND_COUNT;
            decryptionKeys_[COLUMNS * round + c] = inner ? inverseMixColumn(word) : word;
        }
    }
}

Rijndael256::~Rijndael256() {
    // A plain fill of memory about to disappear may be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(encryptionKeys_.data(), sizeof(encryptionKeys_));
    OPENSSL_cleanse(decryptionKeys_.data(), sizeof(decryptionKeys_));
}

void Rijndael256::encryptBlock(std::span<const std::uint8_t, BLOCK_SIZE> input,
                               std::span<std::uint8_t, BLOCK_SIZE> output) const {
    transformBlock<SHIFT_1, SHIFT_2, SHIFT_3>(encryptionKeys_.data(), ENCRYPTION_TABLE, SUBSTITUTION, input.data(),
                                              output.data());
}

// The offsets become 7, 5 and 4. Row 3 moves by half the block, so its shift is its own inverse.
void Rijndael256::decryptBlock(std::span<const std::uint8_t, BLOCK_SIZE> input,
                               std::span<std::uint8_t, BLOCK_SIZE> output) const {
    // Undoing a shift left by n takes the byte from n columns to the left.
    transformBlock<COLUMNS - SHIFT_1, COLUMNS - SHIFT_2, COLUMNS - SHIFT_3>(
        decryptionKeys_.data(), DECRYPTION_TABLE, INVERSE_SUBSTITUTION, input.data(), output.data());
}

std::vector<std::uint8_t> Rijndael256::encryptCbc(std::span<const std::uint8_t> iv,
                                                  std::span<const std::uint8_t> plain) const {
    if (iv.size() != BLOCK_SIZE) {
        Tools::CommonTools::throwException<Platform::ArgumentException>("Rijndael256", "the IV must have 32 bytes.");
    }
    // Ranges from 1 to 32: 40 bytes get 24 more, while 0 or 64 bytes get a whole extra block, so
    // the last byte can always be read as a padding length.
    const std::size_t padding = BLOCK_SIZE - plain.size() % BLOCK_SIZE;
    std::vector<std::uint8_t> cipher;
    // Reserving the final size keeps the resize below from reallocating, which would leave a copy
    // of the plain text in freed memory.
    cipher.reserve(plain.size() + padding);
    cipher.assign(plain.begin(), plain.end());
    cipher.resize(plain.size() + padding, static_cast<std::uint8_t>(padding));
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < cipher.size(); offset += BLOCK_SIZE) {
        const std::span<std::uint8_t, BLOCK_SIZE> block(cipher.data() + offset, BLOCK_SIZE);
        for (std::size_t i = 0; i < BLOCK_SIZE; ++i) {
            block[i] ^= previous[i];
        }
        encryptBlock(block, block);
        // The next block is chained to this one's cipher text. The pointer stays valid because the
        // vector no longer grows.
        previous = block.data();
    }
    return cipher;
}

std::vector<std::uint8_t> Rijndael256::decryptCbc(std::span<const std::uint8_t> iv,
                                                  std::span<const std::uint8_t> cipher) const {
    if (iv.size() != BLOCK_SIZE) {
        Tools::CommonTools::throwException<Platform::ArgumentException>("Rijndael256", "the IV must have 32 bytes.");
    }
    // Refusing empty input here is also what makes plain.back() below valid.
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0) {
        refuse("the encrypted data is not a whole number of 32-byte blocks.");
    }
    std::vector<std::uint8_t> plain(cipher.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < cipher.size(); offset += BLOCK_SIZE) {
        const std::span<std::uint8_t, BLOCK_SIZE> block(plain.data() + offset, BLOCK_SIZE);
        decryptBlock(std::span<const std::uint8_t, BLOCK_SIZE>(cipher.data() + offset, BLOCK_SIZE), block);
        for (std::size_t i = 0; i < BLOCK_SIZE; ++i) {
            block[i] ^= previous[i];
        }
        // The chain needs the cipher text, which is still intact because the result goes to a
        // separate buffer.
        previous = cipher.data() + offset;
    }
    // Every padding byte is checked, without stopping at the first wrong one.
    const std::uint8_t padding = plain.back();
    bool valid = padding >= 1 && padding <= BLOCK_SIZE;
    // Runs over 32 positions whatever the padding byte says. A value of 200 marks them all yet
    // reads nothing outside the buffer, which holds at least one block; a value of 0 marks none
    // and is refused by the range test alone.
    for (std::size_t i = 1; i <= BLOCK_SIZE; ++i) {
        const bool inPadding = i <= padding;
        valid &= !inPadding || plain[plain.size() - i] == padding;
    }
    if (!valid) {
        // Wiped before the throw, so the rejected plain text does not remain in freed memory.
        OPENSSL_cleanse(plain.data(), plain.size());
        refuse("the padding is invalid: a wrong password, or the text is damaged.");
    }
    // A single block with padding 32 leaves an empty result, the counterpart of encrypting empty
    // input.
    plain.resize(plain.size() - padding);
    return plain;
}

} // namespace Varnel::Cryptography

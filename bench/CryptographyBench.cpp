#include "library/cryptography/Rijndael256.h"
#include "library/cryptography/RijndaelStringCryptographer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace C = Varnel::Cryptography;

namespace {

constexpr std::size_t TEXT_SIZE = 1024;

// Encrypting and decrypting a 1 KiB value as the storage wrapper does: each call derives its key from the
// pass phrase (PBKDF2, 1000 rounds), so this is mostly the derivation.
void BM_RijndaelStringRoundTrip1KiB(benchmark::State& state) {
    const C::RijndaelStringCryptographer cryptographer("a pass phrase of ordinary length");
    const std::string plain(TEXT_SIZE, 'v');
    for (auto _ : state) {
        const std::string encrypted = cryptographer.encrypt(plain);
        benchmark::DoNotOptimize(cryptographer.decrypt(encrypted));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TEXT_SIZE * 2);
}
BENCHMARK(BM_RijndaelStringRoundTrip1KiB)->Unit(benchmark::kMicrosecond);

// The block cipher alone on the same 1 KiB, encrypted and decrypted in CBC under a ready key, so the
// derivation's share of the round trip above shows.
void BM_Rijndael256CbcRoundTrip1KiB(benchmark::State& state) {
    const std::vector<std::uint8_t> key(C::Rijndael256::KEY_SIZE, 0x2B);
    const std::vector<std::uint8_t> iv(C::Rijndael256::BLOCK_SIZE, 0x32);
    const std::vector<std::uint8_t> plain(TEXT_SIZE, 'v');
    const C::Rijndael256 cipher(key);
    for (auto _ : state) {
        const std::vector<std::uint8_t> encrypted = cipher.encryptCbc(iv, plain);
        benchmark::DoNotOptimize(cipher.decryptCbc(iv, encrypted));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TEXT_SIZE * 2);
}
BENCHMARK(BM_Rijndael256CbcRoundTrip1KiB)->Unit(benchmark::kMicrosecond);

// The key schedule, which every message pays once for encryption and decryption keys.
void BM_Rijndael256KeySchedule(benchmark::State& state) {
    const std::vector<std::uint8_t> key(C::Rijndael256::KEY_SIZE, 0x2B);
    for (auto _ : state) {
        const C::Rijndael256 cipher(key);
        benchmark::DoNotOptimize(&cipher);
    }
}
BENCHMARK(BM_Rijndael256KeySchedule)->Unit(benchmark::kMicrosecond);

} // namespace

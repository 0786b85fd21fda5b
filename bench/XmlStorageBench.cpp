#include "library/storage/XmlKeyValueStorage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using Varnel::Storage::XmlKeyValueStorage;

namespace {

constexpr int ENTRIES = 1000;

class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() / ("tessaro-xml-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    XmlKeyValueStorage storage() const { return XmlKeyValueStorage(path_.string(), "settings"); }

private:
    std::filesystem::path path_;
};

std::string keyOf(int i) {
    return "setting_" + std::to_string(i);
}

void storeAll(XmlKeyValueStorage& storage, int round) {
    for (int i = 0; i < ENTRIES; ++i) {
        storage.storeValue(keyOf(i), "value " + std::to_string(i) + " of round " + std::to_string(round));
    }
}

// Saving a store of 1,000 entries over the file of the previous save: every entry is read back, merged
// with the cache and written, both files flushed to disk and renamed into place. Budget: 20 ms.
void BM_XmlStorageSave1000(benchmark::State& state) {
    BenchFolder folder;
    {
        XmlKeyValueStorage first = folder.storage();
        storeAll(first, 0);
        first.save();
    }
    int round = 1;
    for (auto _ : state) {
        state.PauseTiming();
        XmlKeyValueStorage storage = folder.storage();
        storeAll(storage, round++);
        state.ResumeTiming();
        storage.save();
    }
}
BENCHMARK(BM_XmlStorageSave1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first read of one key from a 1,000-entry file, the last one in it: the whole file is read and
// parsed on a cache miss.
void BM_XmlStorageColdRead(benchmark::State& state) {
    BenchFolder folder;
    {
        XmlKeyValueStorage first = folder.storage();
        storeAll(first, 0);
        first.save();
    }
    const std::string key = keyOf(ENTRIES - 1);
    for (auto _ : state) {
        XmlKeyValueStorage storage = folder.storage();
        benchmark::DoNotOptimize(storage.getValue(key, std::nullopt));
    }
}
BENCHMARK(BM_XmlStorageColdRead)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

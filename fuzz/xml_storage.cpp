// Fuzz target: an XML storage file as found on disk (maybe damaged or hand-edited), opened, read,
// checked and saved over. Only the platform's errors may come out, and a save that succeeds must
// read back what was stored.
#include "library/storage/XmlKeyValueStorage.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        auto path = std::filesystem::temp_directory_path() / ("tessaro-fuzz-xml-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return made;
}

void write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& dir = folder();
    for (const char* leftover : {"store.kvs", "store.kvh", "store.kvt", "store.kvht"}) {
        std::filesystem::remove(dir / leftover);
    }
    // The input is the storage file; when it holds a 0xFF byte, what follows is the integrity file.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\xff');
    write(dir / "store.kvs", data, split == std::string::npos ? size : split);
    if (split != std::string::npos) {
        write(dir / "store.kvh", data + split + 1, size - split - 1);
    }
    try {
        Varnel::Storage::XmlKeyValueStorage storage(dir.string(), "store");
        (void)storage.isIntegrityViolated();
        (void)storage.hasKey("volume");
        (void)storage.getValue("name", std::string("default"));
        storage.storeValue("fuzz", std::string("value"));
        storage.deleteValue("volume");
        storage.save();
        Varnel::Storage::XmlKeyValueStorage reopened(dir.string(), "store");
        if (reopened.getValue("fuzz", std::nullopt) != "value" || reopened.isIntegrityViolated()) {
            std::abort(); // a save reported done that did not keep the value
        }
    } catch (const Platform::Exception&) {
        // A damaged file is said to be one.
    }
    return 0;
}

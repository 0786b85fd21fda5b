// Runs a fuzz target's LLVMFuzzerTestOneInput over saved inputs, without libFuzzer: the ordinary
// builds replay every seed and every input that ever crashed as a test, so CI needs neither clang
// nor fuzzing time.
//
//   fuzz_replay_<name> FOLDER_OR_FILE...
//
// Folders are read recursively in name order; files whose names start with '.' are skipped. Exits 0
// after one line saying how many inputs ran; 1, naming the input, when one lets an exception out,
// leaks or runs for minutes; a crash or undefined behaviour ends the process through the sanitizer
// or the signal, after a line naming the input.

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARO_REPLAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESSARO_REPLAY_ASAN 1
#endif

#ifdef TESSARO_REPLAY_ASAN
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

// A custom mutator may fall back on libFuzzer's own mutations; replaying never mutates.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t*, std::size_t size, std::size_t) {
    return size;
}

namespace {

// The input being run, for the lines written on the way down. Fixed storage: a signal handler reads it.
char current[4096] = "(setting up)";

void setCurrent(const std::string& name) {
    const std::size_t length = std::min(name.size(), sizeof(current) - 1);
    std::memcpy(current, name.data(), length);
    current[length] = '\0';
}

void writeRaw(const char* text) {
    // Only async-signal-safe calls: this runs inside signal handlers too.
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void sayWhereItDied() {
    static volatile std::sig_atomic_t said = 0;
    if (said) {
        return;
    }
    said = 1;
    writeRaw("\nfuzz replay: FAILED on ");
    writeRaw(current);
    writeRaw("\n");
}

// The undefined-behaviour sanitizer calls this before each report; it dies without the death callback.
extern "C" void __ubsan_on_report() {
    sayWhereItDied();
}

extern "C" void onFatalSignal(int signal) {
    sayWhereItDied();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// An input that runs this long is taken for a hang: the saved ones are replayed in a test, which
// should fail naming it rather than wait for the test's own time limit. Generous, as unoptimised
// sanitizer builds are slow; TESSARO_REPLAY_SECONDS changes it.
unsigned secondsPerInput() {
    const char* given = std::getenv("TESSARO_REPLAY_SECONDS");
    const long seconds = given ? std::strtol(given, nullptr, 10) : 0;
    return seconds > 0 ? static_cast<unsigned>(seconds) : 120;
}

extern "C" void onHang(int) {
    writeRaw("\nfuzz replay: FAILED on ");
    writeRaw(current);
    writeRaw(": still running when its time was up (a hang)\n");
    _exit(1);
}

void watchForCrashes() {
#ifdef TESSARO_REPLAY_ASAN
    // The sanitizer reports faults itself; it names the input on its way out.
    __sanitizer_set_death_callback(sayWhereItDied);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        std::signal(signal, onFatalSignal);
    }
#endif
    // Failed assertions and std::terminate end in abort, which the sanitizers leave alone.
    std::signal(SIGABRT, onFatalSignal);
    std::signal(SIGALRM, onHang);
}

bool leaked() {
#ifdef TESSARO_REPLAY_ASAN
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

bool collect(const std::filesystem::path& given, std::vector<std::filesystem::path>& inputs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(given, error)) {
        inputs.push_back(given);
        return true;
    }
    if (!std::filesystem::is_directory(given, error)) {
        std::fprintf(stderr, "fuzz replay: %s is neither a file nor a folder\n", given.c_str());
        return false;
    }
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(given, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename().string().starts_with(".")) {
            if (it->is_directory()) {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (it->is_regular_file()) {
            found.push_back(it->path());
        }
    }
    if (error) {
        std::fprintf(stderr, "fuzz replay: cannot read the folder %s: %s\n", given.c_str(), error.message().c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

bool readBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER_OR_FILE...\n", argv[0]);
        return 2;
    }
    watchForCrashes();
    std::vector<std::filesystem::path> inputs;
    bool readable = true;
    for (int i = 1; i < argc; ++i) {
        readable = collect(argv[i], inputs) && readable;
    }
    if (!readable) {
        return 1;
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs in the folders given\n");
        return 1;
    }

    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    if (leaked()) {
        std::fprintf(stderr, "fuzz replay: FAILED: the target's set-up leaks\n");
        return 1;
    }

    const unsigned limit = secondsPerInput();
    std::vector<std::uint8_t> bytes;
    for (const auto& input : inputs) {
        setCurrent(input.string());
        if (!readBytes(input, bytes)) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", current);
            return 1;
        }
        // The target sees exactly the input's bytes, in a buffer of their size (as libFuzzer gives
        // them), so a read past the end is caught.
        std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), copy.get());
        alarm(limit);
        try {
            LLVMFuzzerTestOneInput(copy.get(), bytes.size());
            alarm(0);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "fuzz replay: FAILED on %s: an exception escaped: %s\n", current, error.what());
            return 1;
        } catch (...) {
            std::fprintf(stderr, "fuzz replay: FAILED on %s: an exception of an unknown kind escaped\n", current);
            return 1;
        }
        if (leaked()) {
            std::fprintf(stderr, "fuzz replay: FAILED on %s: it leaks (report above)\n", current);
            // Not through exit: the sanitizer's own check there would report the same leak again.
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    setCurrent("(shutting down)");
    std::printf("fuzz replay: %zu inputs ran clean\n", inputs.size());
    return 0;
}

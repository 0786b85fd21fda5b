// Fuzz target: the scene loader. Each input is read as a scene file and as a template file the way
// the game reads them: through the one JSON reader with its limits, the format upgrade, the type
// registry of every game type, and template copies resolved against the shipped content's templates
// (a template input also against itself, as "Fuzz/Input"). The build stops short of the creation
// hooks, as `tessaro validate` and a failed load do, so findings are the loader's and the field
// readers', not the components' start-up.
//
// The runtime (engine, registry, loaders with their caches of shipped templates) is made once per
// process; every input gets a fresh scene, and after each input the process-wide state (objects that
// outlive scenes, the singletons' objects, the class-wide events) must be as it was.
//
// Refusing a bad file with a Platform::Exception (scene-file errors among them) is the loader doing
// its job; any other exception, a crash, a leak or undefined behaviour is a finding.
//
// With TESSARO_FUZZ_STATS set, how many inputs parsed and loaded is printed at exit, for scripts/fuzz.
// TESSARO_FUZZ_LOG sets the engine's log level (off unless given); TESSARO_FUZZ_REFUSALS=1 prints
// why each input was refused, for tuning the mutations.

#include "app/Runtime.h"
#include "audio/music/MusicController.h"
#include "flow/GameController.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/serialization/SceneFormat.h"
#include "platform/serialization/SceneLoader.h"
#include "platform/serialization/TypeRegistry.h"
#include "support/JsonMutator.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Serialization = Platform::Serialization;

// The resources path of a template input, as other inputs can name it.
constexpr const char* InputTemplate = "Fuzz/Input";

// What must be the same after every input as after setting up.
struct ProcessState {
    std::size_t objects = 0;
    std::vector<std::size_t> classEventListeners;

    static ProcessState of(Platform::Engine& engine) {
        using Tessaro::Game::GameController;
        ProcessState state;
        engine.forEachObject([&](Platform::SceneObject&) { ++state.objects; });
        state.classEventListeners = {GameController::onGameModeChanged.listenerCount(),
                                     GameController::onWorldChanged.listenerCount(),
                                     GameController::onLevelChanged.listenerCount(),
                                     GameController::onWorldLoaded.listenerCount(),
                                     GameController::onLevelLoaded.listenerCount(),
                                     GameController::onLevelFinished.listenerCount(),
                                     Tessaro::Audio::Music::MusicController::onMainMenuFadeInCallback.listenerCount()};
        return state;
    }
    bool operator==(const ProcessState&) const = default;
};

// Every name the format and the registry know, and the examples of the shipped content, for the
// mutations.
Tessaro::Fuzz::JsonVocabulary vocabularyOf(const Serialization::TypeRegistry& registry,
                                           const Serialization::SceneLoader& loader) {
    Tessaro::Fuzz::JsonVocabulary names;
    names.keys = {"format",     "objects",   "grids",  "root",  "id",     "template", "overrides",
                  "components", "children",  "name",   "tag",   "layer",  "active",   "position",
                  "rotation",   "scale",     "type",   "$type", "origin", "palette",  "layers",
                  "target",     "component", "method", "arg"};
    names.kindKey = "type";
    names.uniqueKeys = {"id"};
    for (const auto& type : registry.types()) {
        names.words.push_back(type->fullName);
        names.words.push_back(type->shortName);
        std::vector<std::string> fields = type->fieldNames();
        names.keys.insert(names.keys.end(), fields.begin(), fields.end());
        names.words.insert(names.words.end(), fields.begin(), fields.end());
        for (const auto& operation : type->operationNames()) {
            names.words.push_back(operation);
        }
        if (type->kind == Serialization::TypeInfo::Kind::Component) {
            names.keysOfKind[type->fullName] = fields;
            names.keysOfKind[type->shortName] = fields;
        }
    }
    for (const auto& enumeration : registry.enums()) {
        for (const auto& [value, name] : enumeration->values) {
            names.words.push_back(name);
        }
    }
    names.words.push_back(InputTemplate);
    for (const std::string& file : loader.contentFiles()) {
        const std::string prefix = "resources/";
        if (const std::string suffix = ".template.json"; file.ends_with(suffix) && file.starts_with(prefix)) {
            names.words.push_back(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
        }
        try {
            names.learn(Serialization::SceneFormat::readJson(loader.content(), file, file));
        } catch (const Platform::Exception&) {
            // A broken shipped file is the content tests' finding; its names are simply missing here.
        }
    }
    return names;
}

// Every input is written there once: memory, where there is a memory file system, as a disk file
// system may flush a rewritten file to the disk each time.
std::filesystem::path scratchFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

// Inputs that loaded, to steer the mutations: libFuzzer keeps every input that reached new code,
// refusals included, and mutants of a refused input are almost always refused at the same place.
// Its storage is all made up front: memory an input keeps makes libFuzzer look for a leak, at the
// cost of a scan of the whole heap.
class LoadedInputs {
public:
    enum Kind { Scene, Template };
    static constexpr std::size_t Kept = 256;       // the latest of each kind, as bases for mutations
    static constexpr std::size_t Longest = 16384;  // bytes of an input kept (scripts/fuzz gives 8192)
    static constexpr std::size_t Marks = 1u << 24; // hashes of the inputs that loaded, as bits

    LoadedInputs() : marks_(Marks / 64) {
        for (auto& kept : kept_) {
            kept.resize(Kept);
            for (std::string& text : kept) {
                text.reserve(Longest);
            }
        }
    }

    void add(std::string_view text, Kind kind) {
        const std::size_t bit = std::hash<std::string_view>()(text) % Marks;
        if (text.size() > Longest || (marks_[bit / 64] >> (bit % 64) & 1)) {
            return;
        }
        marks_[bit / 64] |= std::uint64_t(1) << (bit % 64);
        kept_[kind][next_[kind]++ % Kept].assign(text);
    }
    // May answer yes for an input that did not load, once in a great many.
    bool contains(std::string_view text) const {
        const std::size_t bit = std::hash<std::string_view>()(text) % Marks;
        return marks_[bit / 64] >> (bit % 64) & 1;
    }
    // Scenes and templates in turn: templates load far more often, and would crowd the scenes out.
    const std::string* pick(unsigned seed) const {
        const std::size_t kind = next_[seed % 2] > 0 ? seed % 2 : 1 - seed % 2;
        const std::size_t count = std::min(next_[kind], Kept);
        return count == 0 ? nullptr : &kept_[kind][(seed / 2) % count];
    }

private:
    std::vector<std::uint64_t> marks_;
    std::vector<std::string> kept_[2];
    std::size_t next_[2] = {0, 0};
};

class SceneLoaderTarget {
public:
    SceneLoaderTarget()
        : runtime_(Tessaro::App::RuntimeOptions{Tessaro::App::resolveContentDir(""), {}, false}),
          mutator_(vocabularyOf(runtime_.registry, runtime_.loader)),
          folder_(scratchFolder() / ("tessaro-fuzz-scene_loader-" + std::to_string(getpid()))),
          templateFile_(folder_ / "resources" / (std::string(InputTemplate) + ".template.json")),
          templateLoader_(runtime_.registry, folder_), baseline_(ProcessState::of(runtime_.engine)) {
        linkShippedTemplates();
    }
    ~SceneLoaderTarget() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        if (std::getenv("TESSARO_FUZZ_STATS")) {
            std::fprintf(stderr,
                         "scene_loader stats: inputs=%zu parsed_as_JSON=%zu loaded_as_a_scene=%zu "
                         "loaded_as_a_template=%zu\n",
                         inputs_, json_, scenes_, templates_);
        }
    }

    void run(std::string_view text) {
        ++inputs_;
        const bool scene = loadScene(text);
        checkState("as a scene");
        const bool asTemplate = loadTemplate(text);
        checkState("as a template");
        scenes_ += scene ? 1 : 0;
        templates_ += asTemplate ? 1 : 0;
        if (scene || asTemplate) {
            loaded_.add(text, scene ? LoadedInputs::Scene : LoadedInputs::Template);
        }
    }

    std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) const {
        // A third of the mutations of an input that was refused start from one that loaded instead.
        if (seed % 3 == 0 && !loaded_.contains(std::string_view(reinterpret_cast<const char*>(data), size))) {
            if (const std::string* base = loaded_.pick(seed / 3); base && base->size() <= maxSize) {
                std::memcpy(data, base->data(), base->size());
                size = base->size();
            }
        }
        return mutator_.mutate(data, size, maxSize, seed);
    }
    const Tessaro::Fuzz::JsonMutator& mutator() const { return mutator_; }

private:
    Tessaro::App::Runtime runtime_;
    Tessaro::Fuzz::JsonMutator mutator_;
    std::filesystem::path folder_;
    std::filesystem::path templateFile_;
    // Loaders keep the templates they have read, and this one only ever keeps shipped ones: an input
    // that names itself is a cycle, refused before its document would be read and kept.
    Serialization::SceneLoader templateLoader_;
    ProcessState baseline_;
    LoadedInputs loaded_;
    bool showRefusals_ = std::getenv("TESSARO_FUZZ_REFUSALS") != nullptr;
    std::size_t inputs_ = 0;
    std::size_t json_ = 0;
    std::size_t scenes_ = 0;
    std::size_t templates_ = 0;

    // As the game builds a scene file into a new scene, and takes it down the way a failed load does.
    bool loadScene(std::string_view text) {
        const std::string file = "Fuzz.scene.json";
        Platform::Engine& engine = runtime_.engine;
        Platform::Scene scene("Fuzz");
        bool loaded = false;
        {
            Platform::Engine::BuildScope scope(engine);
            try {
                const Serialization::Json document = Serialization::SceneFormat::parse(text, file);
                ++json_;
                runtime_.loader.buildScene(document, file, scene);
                loaded = true;
            } catch (const Platform::Exception& error) {
                refused(error); // as a bad file should be
            }
            for (const auto& root : scene.roots()) {
                engine.destroy(*root);
            }
            engine.processDestructions();
        }
        if (scene.rootCount() != 0) {
            fail("a scene's objects outlived its teardown");
        }
        return loaded;
    }

    // The template inputs' own content folder: the shipped templates, linked (and only read), beside the
    // input, so that an input can name itself and reach the loader's cycle checks.
    void linkShippedTemplates() {
        const std::filesystem::path resources = folder_ / "resources";
        std::filesystem::create_directories(templateFile_.parent_path());
        for (const auto& entry :
             std::filesystem::directory_iterator(runtime_.loader.content().folder() / "resources")) {
            if (entry.path().filename() != templateFile_.parent_path().filename()) {
                std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
            }
        }
    }

    // As `tessaro validate` checks a template file: read from disk, built whole into a scratch scene.
    bool loadTemplate(std::string_view text) {
        {
            std::ofstream out(templateFile_, std::ios::binary | std::ios::trunc);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out.flush()) {
                fail("cannot write " + templateFile_.string());
            }
        }
        try {
            templateLoader_.validate(templateFile_, runtime_.engine);
            return true;
        } catch (const Platform::Exception& error) {
            refused(error);
            return false;
        }
    }

    // Why inputs are refused, for tuning the mutations: TESSARO_FUZZ_REFUSALS=1.
    void refused(const Platform::Exception& error) const {
        if (showRefusals_) {
            std::fprintf(stderr, "refused: %s\n", error.what());
        }
    }

    void checkState(const char* how) {
        if (ProcessState::of(runtime_.engine) != baseline_) {
            fail(std::string("loading the input ") + how + " left objects or class-wide listeners behind");
        }
    }

    [[noreturn]] static void fail(const std::string& why) {
        std::fprintf(stderr, "scene_loader: %s\n", why.c_str());
        std::abort();
    }
};

std::unique_ptr<SceneLoaderTarget> target;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* level = std::getenv("TESSARO_FUZZ_LOG");
    Platform::Log::setLevel(level ? level : "off");
    target = std::make_unique<SceneLoaderTarget>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    return target->mutate(data, size, maxSize, seed);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* first, std::size_t firstSize,
                                                 const std::uint8_t* second, std::size_t secondSize, std::uint8_t* out,
                                                 std::size_t maxOutSize, unsigned int seed) {
    return target->mutator().crossOver(first, firstSize, second, secondSize, out, maxOutSize, seed);
}

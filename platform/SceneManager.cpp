/*
 * Keeps the loaded scenes, a queue of requested loads and one persistent scene held apart from
 * them. loadScene only checks the name and queues a request; processLoads later builds each
 * requested scene, puts it in place and raises sceneLoaded. Scenes are emptied through the engine,
 * by destroying each root and then processing the destructions.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"

#include <optional>

namespace Platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // There is always a scene to put objects in, even before the first load.
    auto initial = std::make_unique<Scene>("Untitled");
    initial->loaded_ = true;
    initial->handle_ = ++nextHandle_;
    scenes_.push_back(std::move(initial));
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

SceneManager::Builder SceneManager::find(const std::string& name) const {
    if (auto it = builders_.find(name); it != builders_.end()) {
        return it->second;
    }
    return resolver_ ? resolver_(name) : Builder();
}

bool SceneManager::hasScene(const std::string& name) const {
    return static_cast<bool>(find(name));
}

SceneLoad SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        throw ArgumentException("scene \"" + name + "\" is not known");
    }
    auto state = std::make_shared<SceneLoad::State>();
    state->name = name;
    state->mode = mode;
    // The queue and the returned SceneLoad share this state, which is how the caller sees
    // progress, completion and failure.
    pending_.push_back(state);
    return SceneLoad(state);
}

SceneLoad SceneManager::loadSceneInBackground(const std::string& name, LoadSceneMode mode) {
    SceneLoad load = loadScene(name, mode);
    // The first processLoads call only counts this down to 0 and reports half progress; the next
    // one performs the load.
    load.state_->framesLeft = 1;
    return load;
}

Scene* SceneManager::activeScene() const {
    // The scene added last is the active one, so an additive load also changes the active scene.
    return scenes_.empty() ? nullptr : scenes_.back().get();
}

Scene* SceneManager::findScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    // A loaded scene wins over the persistent one when both have the name.
    return persistent_ && persistent_->name() == name ? persistent_.get() : nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& scene : scenes_) {
        loaded.push_back(scene.get());
    }
    return loaded;
}

std::vector<Scene*> SceneManager::allScenes() const {
    std::vector<Scene*> all = loadedScenes();
    if (persistent_) {
        all.push_back(persistent_.get());
    }
    return all;
}

Scene& SceneManager::persistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>(PersistentSceneName);
        persistent_->loaded_ = true;
        persistent_->handle_ = ++nextHandle_;
    }
    return *persistent_;
}

bool SceneManager::processLoads() {
    // Loads asked for while these complete (say, by a scene-loaded listener) wait for the next frame.
    auto batch = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is cleared before background loads are
    // queued again below.
    pending_.clear();
    bool changed = false;
    for (auto& load : batch) {
        if (load->framesLeft > 0) {
            --load->framesLeft;
            load->progress = 0.5f;
            pending_.push_back(load);
            continue;
        }
        perform(*load);
        // Also set after a failed build, because perform catches the builder's exception and
        // records it in the load.
        changed = true;
    }
    return changed;
}

void SceneManager::perform(SceneLoad::State& load) {
    Builder builder = find(load.name);
    auto scene = std::make_unique<Scene>(load.name);
    scene->handle_ = ++nextHandle_;

    // The new scene is built completely before the old one goes, so a failed build leaves the
    // running scene as it was. Its hooks run once it is in place.
    std::optional<Engine::BuildScope> scope(std::in_place, engine_);
    try {
        // The name was known when the load was queued, but the lookup is repeated here and may now
        // find nothing.
        if (!builder) {
            throw ArgumentException("scene \"" + load.name + "\" is not known");
        }
        builder(*scene);
    } catch (...) {
        for (const auto& root : scene->roots()) {
            engine_.destroy(*root);
        }
        // The half-built objects go before the scope closes, since closing it is what lets hooks
        // run.
        engine_.processDestructions();
        scope.reset();
        load.done = true;
        load.failed = true;
        load.progress = 1;
        engine_.reportError(std::current_exception(), nullptr, ("loading scene " + load.name).c_str());
        return;
    }

    if (load.mode == LoadSceneMode::Single) {
        // unload erases the scene it is given, so the front is a different one each round. The new
        // scene is not in the list yet and stays.
        while (!scenes_.empty()) {
            unload(*scenes_.front());
        }
    }
    scene->loaded_ = true;
    Scene& added = *scene;
    scenes_.push_back(std::move(scene));
    // Closed once the scene is in the list but before sceneLoaded is raised, so the new objects'
    // hooks come ahead of the listeners.
    scope.reset();
    load.done = true;
    load.progress = 1;
    Log::debug("Scene \"{}\" loaded", added.name());
    sceneLoaded.raise(added, load.mode);
}

void SceneManager::unload(Scene& scene) {
    std::vector<SceneObject*> roots;
    for (const auto& root : scene.roots()) {
        roots.push_back(root.get());
    }
    // Works on a copy of the pointers, so the loop does not depend on the scene's own list while
    // destroy runs.
    for (SceneObject* root : roots) {
        engine_.destroy(*root);
    }
    engine_.processDestructions();
    scene.loaded_ = false;
    // Listeners get a scene that still exists but is marked as not loaded. The erase below frees
    // it, so they must not keep the reference.
    sceneUnloaded.raise(scene);
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

void SceneManager::unloadAll() {
    // Queued loads are dropped first, so they are not performed after the teardown.
    pending_.clear();
    while (!scenes_.empty()) {
        unload(*scenes_.front());
    }
    if (persistent_) {
        for (const auto& root : persistent_->roots()) {
            engine_.destroy(*root);
        }
        engine_.processDestructions();
        // The persistent scene goes last and raises no sceneUnloaded. A later persistentScene()
        // call would make a new one with a new handle.
        persistent_.reset();
    }
}

} // namespace Platform

#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Engine;

// A scene load under way; done once the new scene has replaced or joined the loaded ones.
class SceneLoad {
public:
    SceneLoad() = default;
    bool isDone() const { return state_ && state_->done; }
    bool failed() const { return state_ && state_->failed; }
    float progress() const { return state_ ? state_->progress : 0.0f; }
    const std::string& sceneName() const { return state_->name; }

private:
    friend class SceneManager;
    struct State {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        int framesLeft = 0;
        bool done = false;
        bool failed = false;
        float progress = 0;
    };
    explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// Named scenes and their loading. Loads complete in the frame's last stage: an immediate load at
// the end of the frame in which it was asked for, a background load one frame later.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Resolver = std::function<Builder(const std::string& name)>;
    static constexpr const char* PersistentSceneName = "SurvivesLoads";

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(const std::string& name, Builder builder);
    void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool hasScene(const std::string& name) const;

    // An unknown name raises ArgumentException at once.
    SceneLoad loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    SceneLoad loadSceneInBackground(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    Scene* activeScene() const;
    Scene* findScene(const std::string& name) const;
    // The loaded scenes in load order, without the scene of objects that survive loads.
    std::vector<Scene*> loadedScenes() const;
    // Every scene that holds objects, the survivors' scene last.
    std::vector<Scene*> allScenes() const;
    Scene& persistentScene();

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;

    // Engine side: completes the loads that are due; returns whether any scene changed.
    bool processLoads();
    void unloadAll();

private:
    Builder find(const std::string& name) const;
    void perform(SceneLoad::State& load);
    void unload(Scene& scene);

    Engine& engine_;
    std::map<std::string, Builder> builders_;
    Resolver resolver_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad::State>> pending_;
    std::uint64_t nextHandle_ = 0;
};

} // namespace Platform

#pragma once

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/EngineSystem.h"
#include "platform/Event.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "platform/content/ContentSource.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform::Serialization {
class TypeRegistry;
class SceneLoader;
} // namespace Platform::Serialization

namespace Platform {

// The engine: owns the scenes, runs the frame and the life cycle of every component.
//
// One frame, in this order:
//  1. game time advances;
//  2. zero or more physics steps, each: pending start hooks, per-step hooks, simulation with its
//     contact and trigger callbacks, routines waiting for the step;
//  3. pointer events;
//  4. pending start hooks, then per-frame hooks;
//  5. routines waiting for the next frame, for seconds or for a predicate;
//  6. animation, then late per-frame hooks;
//  7. rendering;
//  8. routines waiting for the end of the frame;
//  9. deferred destruction, then scene loads that are due.
//
// One engine is current at a time (the last one made); components reach it through engine().
//
// Bad input: a call that would leave the engine wrong raises at once (ArgumentException for a frame
// time, fixed step or time scale that is negative or not finite, an unknown scene or template, a
// layer outside 0 to 31; InvalidOperationException for an addition to a destroyed object). An error
// inside a hook, routine or system ends that call only and is logged as one line, so the frame goes
// on. Transforms are not checked: they take any value, not-a-number included.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return current_; }

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Application& application() { return application_; }
    Resources& resources() { return resources_; }

    // Every type scene files can name; each subsystem registers its own into it.
    Serialization::TypeRegistry& types() { return *types_; }
    // Scenes by name and templates by resources path come from the content from now on (or from
    // the files under a plain folder).
    Serialization::SceneLoader& openContent(std::shared_ptr<const ContentSource> content);
    Serialization::SceneLoader& openContent(const std::filesystem::path& root);
    // The loader openContent made; raises InvalidOperationException before that.
    Serialization::SceneLoader& content();

    // Runs one frame that took frameSeconds of real time.
    void runFrame(float frameSeconds);
    void runFrames(int count, float frameSeconds = 1.0f / 60.0f);
    bool inFrame() const { return inFrame_; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* findSystem() const {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<T*>(system.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // State of one kind that parts of the engine keep for each other (the lists of enabled cameras,
    // the renderers' spatial index), made on first use; it outlives every component and system.
    template <class T>
    T& service() {
        std::unique_ptr<ServiceBase>& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_unique<Service<T>>();
        }
        return static_cast<Service<T>&>(*slot).value;
    }

    // A new root object in the active scene.
    SceneObject& createObject(std::string name);
    // Both report destroyed at once and go at the end of the frame, hooks first.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    // Searches every loaded scene, the survivors' scene included, depth first.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        forEachObject([&](SceneObject& object) {
            if (!found && (includeInactive || object.activeInHierarchy())) {
                found = object.getComponent<T>();
            }
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        forEachObject([&](SceneObject& object) {
            if (includeInactive || object.activeInHierarchy()) {
                for (T* component : object.getComponents<T>()) {
                    found.push_back(component);
                }
            }
        });
        return found;
    }
    // Active objects only.
    SceneObject* findWithTag(const std::string& tag);
    std::vector<SceneObject*> findAllWithTag(const std::string& tag);

    // While a build scope is open, creation and enable hooks wait; they run, in creation order,
    // when the outermost scope closes. Scene and template loading build inside one, so that every
    // field is set before any hook sees the object.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        // Drops the waiting hooks of the objects made in this scope (a failed build).
        void abandon() { abandoned_ = true; }

    private:
        Engine& engine_;
        bool abandoned_ = false;
    };
    bool building() const { return buildDepth_ > 0; }

    // Runs one engine callback; an error it raises ends that callback only and is logged.
    template <class F>
    bool guarded(const Object* context, const char* callback, F&& body) {
        try {
            body();
            return true;
        } catch (...) {
            reportError(std::current_exception(), context, callback);
            return false;
        }
    }
    void reportError(std::exception_ptr error, const Object* context, const char* callback);
    // The errors that ended callbacks, oldest first (the last few hundred), for tools and tests.
    const std::vector<std::string>& reportedErrors() const { return errors_; }
    void clearReportedErrors() { errors_.clear(); }
    Event<const std::string&> errorReported;

    // Every object of every scene, the survivors' last, depth first.
    template <class Visit>
    void forEachObject(Visit&& visit) {
        for (Scene* scene : scenes_.allScenes()) {
            scene->forEachObject(visit);
        }
    }

    // Engine side, called by scene objects and components.
    void componentAttached(Component& component);
    void activationChanged(SceneObject& object);
    void queueStart(Component& component);
    void processDestructions();

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct Service : ServiceBase {
        T value;
    };

    void runPendingStarts();
    void runPhysicsStep();
    enum class Pass { Frame, Step, Late };
    void runHookPass(std::vector<Component*>& list, Pass pass);
    void enlist(Component& component);
    void finalizeDestruction(SceneObject& object);
    void finalizeDestruction(Component& component);
    void runTeardownHooks(SceneObject& object);
    void pruneLists();
    void deleteObjects(const std::vector<SceneObject*>& objects);

    static Engine* current_;
    Engine* previous_ = nullptr;

    Time time_;
    Scheduler scheduler_;
    Application application_;
    Resources resources_;
    SceneManager scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Serialization::TypeRegistry> types_;
    std::unique_ptr<Serialization::SceneLoader> content_;

    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> frameList_;
    std::vector<Component*> stepList_;
    std::vector<Component*> lateList_;
    std::vector<Ref<Component>> deferredActivation_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::string> errors_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
};

// The current engine.
inline Engine& engine() {
    return Engine::current();
}

} // namespace Platform

/*
 * Runs the frame in a fixed order and looks after the work put off between its stages. A newly
 * enabled component waits in pendingStart_, gets onStart(), and is then enlisted in the per-frame
 * and per-step lists that runHookPass() walks. destroy() only marks and queues;
 * processDestructions() later runs the teardown hooks, prunes the lists and frees the memory, in
 * that order, because the lists hold raw pointers. Activation is likewise held back while a
 * BuildScope is open.
 */
#include "platform/Engine.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/TypeName.h"
#include "platform/content/FolderContent.h"
#include "platform/serialization/SceneLoader.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Engine* Engine::current_ = nullptr;

Engine::Engine()
    : scheduler_(time_), application_(*this), scenes_(*this), types_(std::make_unique<Serialization::TypeRegistry>()) {
    // Engines nest like a stack: each remembers the one before it and puts it back when it goes,
    // so they must be destroyed in reverse order of creation.
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    // Pending teardown hooks run while the scheduler, the systems and current_ are still in place;
    // taking those away first would leave the hooks without them.
    scenes_.unloadAll();
    processDestructions();
    scheduler_.stopAll();
    systems_.clear();
    current_ = previous_;
}

Serialization::SceneLoader& Engine::openContent(std::shared_ptr<const ContentSource> content) {
    // Opening content again replaces the loader, so a reference returned by an earlier call is no
    // longer valid.
    content_ = std::make_unique<Serialization::SceneLoader>(*types_, std::move(content));
    content_->attach(*this);
    return *content_;
}

Serialization::SceneLoader& Engine::openContent(const std::filesystem::path& root) {
    return openContent(std::make_shared<FolderContent>(root));
}

Serialization::SceneLoader& Engine::content() {
    if (!content_) {
        throw InvalidOperationException("no content folder is open");
    }
    return *content_;
}

Engine& Engine::current() {
    if (!current_) {
        throw InvalidOperationException("no engine is running");
    }
    return *current_;
}

// ---- the frame ----

void Engine::runFrame(float frameSeconds) {
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite()
    // adds infinity.
    if (!(frameSeconds >= 0) || !std::isfinite(frameSeconds)) {
        throw ArgumentException("frame time must be a finite number of seconds, got " + std::to_string(frameSeconds));
    }
    inFrame_ = true;
    scheduler_.beginFrame();

    // 1. time
    const float unscaled = std::min(frameSeconds, time_.maximumDeltaTime_);
    // The cap comes before scaling: with a maximum of 0.1 and a time scale of 2, a frame of 0.5 s
    // counts as 0.1 unscaled and 0.2 scaled. It also bounds the physics steps a slow frame can ask
    // for.
    time_.unscaledDeltaTime_ = unscaled;
    time_.deltaTime_ = unscaled * time_.timeScale_;
    time_.unscaledTime_ += unscaled;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    // 2. physics steps; the small epsilon keeps float time from dropping a step that is due
    time_.accumulator_ += time_.deltaTime_;
    const double step = time_.fixedDeltaTime_;
    // With a step of 0.02, a delta of 0.05 runs two steps and carries about 0.01 over to the next
    // frame; a short frame may run none.
    while (time_.accumulator_ + 1e-9 >= step) {
        time_.accumulator_ -= step;
        runPhysicsStep();
    }

    // 3. pointer events
    for (auto& system : systems_) {
        guarded(nullptr, "pointer events", [&] { system->dispatchPointerEvents(); });
    }

    // 4. start, then per-frame hooks
    runPendingStarts();
    // Components started just above are already listed, so they get their first onFrame() in this
    // same frame.
    runHookPass(frameList_, Pass::Frame);

    // 5. routines waiting for the next frame, seconds or a predicate
    scheduler_.resumeFrameWaits();

    // 6. animation, late hooks
    for (auto& system : systems_) {
        // Animation follows scaled time, so a time scale of 0 freezes it while frames go on.
        guarded(nullptr, "animation", [&] { system->advanceAnimation(time_.deltaTime_); });
    }
    runHookPass(lateList_, Pass::Late);

    // 7. render
    for (auto& system : systems_) {
        guarded(nullptr, "render", [&] { system->render(); });
    }

    // 8. end of frame
    scheduler_.resumeEndOfFrameWaits();

    // 9. destruction, scene loads
    processDestructions();
    scenes_.processLoads();
    // Whatever the loads queued for destruction goes now instead of lingering into the next frame.
    processDestructions();
    inFrame_ = false;
}

void Engine::runFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) {
        runFrame(frameSeconds);
    }
}

void Engine::runPhysicsStep() {
    // Steps come before the frame's own start pass, so waiting components must be started here to
    // have onStart() precede their first step hook.
    runPendingStarts();
    time_.inPhysicsStep_ = true;
    // Advanced before the hooks, which therefore see the time of the step being made.
    time_.fixedTime_ += time_.fixedDeltaTime_;
    ++time_.stepCount_;
    // Hooks run before the simulation, so what they set takes effect in this step; routines
    // waiting on the step resume after it and see the result.
    runHookPass(stepList_, Pass::Step);
    for (auto& system : systems_) {
        guarded(nullptr, "physics", [&] { system->simulatePhysics(time_.fixedDeltaTime_); });
    }
    scheduler_.resumePhysicsStepWaits();
    time_.inPhysicsStep_ = false;
}

void Engine::runPendingStarts() {
    // Components enabled by a start hook start in the same pass.
    while (!pendingStart_.empty()) {
        // The batch is moved out because a start hook may queue more components, which would upset
        // a loop over pendingStart_ itself.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* component = ref.get();
            if (!component) {
                continue;
            }
            // Cleared before the checks below: queueStart() ignores a component still marked, so
            // one skipped here could otherwise never be queued again.
            component->startQueued_ = false;
            if (component->started_ || !component->isActiveAndEnabled()) {
                continue; // queued again when next enabled
            }
            // Set before the hook, so a component that disables and enables itself in onStart()
            // isn't queued a second time.
            component->started_ = true;
            guarded(component, "onStart", [&] { component->onStart(); });
            enlist(*component);
        }
    }
}

void Engine::enlist(Component& component) {
    // onStart() may have destroyed its own component.
    if (component.isDestroyed()) {
        return;
    }
    if (component.hooks_ & Component::FrameHook) {
        frameList_.push_back(&component);
    }
    if (component.hooks_ & Component::StepHook) {
        stepList_.push_back(&component);
    }
    if (component.hooks_ & Component::LateHook) {
        lateList_.push_back(&component);
    }
}

void Engine::runHookPass(std::vector<Component*>& list, Pass pass) {
    // Both tables are indexed by the Pass value, so their entries must keep the order of that
    // enum.
    static constexpr const char* names[] = {"onFrame", "onPhysicsStep", "onLateFrame"};
    static constexpr std::uint8_t bits[] = {Component::FrameHook, Component::StepHook, Component::LateHook};
    const auto index = static_cast<std::size_t>(pass);
    const std::uint8_t bit = bits[index];
    bool holes = false;
    // Components started during the pass are appended and wait for the next one.
    const std::size_t count = list.size();
    // Walking by index stays valid if the list grows and reallocates during the pass.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || component->isDestroyed()) {
            // Entries are blanked, not erased, so that the positions still to be visited don't
            // shift; the holes go after the loop.
            list[i] = nullptr;
            holes = true;
            continue;
        }
        if (!component->isActiveAndEnabled()) {
            // An inactive component keeps its place, so it carries on when enabled again without a
            // new start.
            continue;
        }
        guarded(component, names[index], [&] {
            switch (pass) {
            case Pass::Frame:
                component->onFrame();
                break;
            case Pass::Step:
                component->onPhysicsStep();
                break;
            case Pass::Late:
                component->onLateFrame();
                break;
            }
        });
        // An override must not call the base version of its hook: that clears the bit too, and the
        // component would drop off the list.
        if (!(component->hooks_ & bit)) {
            list[i] = nullptr; // the base hook ran: it is not overridden
            holes = true;
        }
    }
    if (holes) {
        std::erase(list, nullptr);
    }
}

// ---- objects ----

SceneObject& Engine::createObject(std::string name) {
    Scene* scene = scenes_.activeScene();
    if (!scene) {
        scene = &scenes_.persistentScene();
    }
    return scene->createObject(std::move(name));
}

void Engine::destroy(SceneObject& object) {
    // A second call is ignored, so an object is queued, and later freed, only once.
    if (object.isDestroyed()) {
        return;
    }
    object.destroyTree();
    destroyedObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.isDestroyed()) {
        return;
    }
    if (dynamic_cast<Transform*>(&component)) {
        throw InvalidOperationException(component.sceneObject().name() + ": a transform goes only with its object");
    }
    component.beginDestroy();
    destroyedComponents_.push_back(&component);
}

SceneObject* Engine::findWithTag(const std::string& tag) {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& object) {
        // The visit carries on after a match, so the test of found is what keeps the first one.
        if (!found && object.activeInHierarchy() && object.tag() == tag) {
            found = &object;
        }
    });
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(const std::string& tag) {
    std::vector<SceneObject*> found;
    forEachObject([&](SceneObject& object) {
        if (object.activeInHierarchy() && object.tag() == tag) {
            found.push_back(&object);
        }
    });
    return found;
}

// ---- life cycle plumbing ----

void Engine::componentAttached(Component& component) {
    if (building()) {
        // Hooks run during a build could see a hierarchy that is only half there, so activation
        // waits for the scope to close.
        deferredActivation_.emplace_back(component);
    } else {
        component.refreshActivation();
    }
}

void Engine::activationChanged(SceneObject& object) {
    const bool active = object.activeInHierarchy();
    // The size is read anew each round, since a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!active) {
            // Done before the refresh, so the routines are already stopped when onDisabled() runs.
            scheduler_.stopAllOf(component); // routines die with their object's deactivation
        }
        if (!building()) {
            component.refreshActivation();
        }
    }
}

void Engine::queueStart(Component& component) {
    // Disabling and enabling a component again before its start would otherwise queue it twice.
    if (!component.startQueued_) {
        component.startQueued_ = true;
        pendingStart_.emplace_back(component);
    }
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    // Scopes may nest; only the outermost one releases the waiting components.
    if (--engine_.buildDepth_ > 0) {
        return;
    }
    // Moved out first, because the hooks run below may open a scope of their own and defer more
    // components.
    auto waiting = std::move(engine_.deferredActivation_);
    engine_.deferredActivation_.clear();
    for (auto& ref : waiting) {
        if (Component* component = ref.get()) {
            component->refreshActivation();
        }
    }
}

void Engine::runTeardownHooks(SceneObject& object) {
    // An object's own components are torn down before those of its children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        finalizeDestruction(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        runTeardownHooks(*object.children_[i]);
    }
}

void Engine::finalizeDestruction(Component& component) {
    if (component.enabledNotified_) {
        // Flags are cleared before their hooks. A component destroyed by itself and again through
        // its object is reached twice, yet hears each hook once.
        component.enabledNotified_ = false;
        guarded(&component, "onDisabled", [&] { component.onDisabled(); });
        component.joinPasses(*this, false);
    }
    // onDestroyed() pairs with onCreate(): a component whose object was never active gets neither.
    if (component.created_ && !dynamic_cast<Transform*>(&component)) {
        component.created_ = false;
        guarded(&component, "onDestroyed", [&] { component.onDestroyed(); });
    }
}

void Engine::pruneLists() {
    // Reads the components themselves, so it must run before any of them is freed.
    auto dead = [](Component* c) { return !c || c->isDestroyed(); };
    std::erase_if(frameList_, dead);
    std::erase_if(stepList_, dead);
    std::erase_if(lateList_, dead);
}

void Engine::processDestructions() {
    // Teardown hooks may destroy more; keep going until nothing is left.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        // The queues are emptied into a local batch; what the hooks destroy meanwhile lands in the
        // next round.
        auto objects = std::move(destroyedObjects_);
        auto components = std::move(destroyedComponents_);
        destroyedObjects_.clear();
        destroyedComponents_.clear();

        // Destroying a child and then its parent queues both. Only the parent may stay, as freeing
        // it frees the child and would leave the child's pointer dangling.
        auto coveredByAncestor = [](const SceneObject& object) {
            for (const SceneObject* up = object.parent(); up; up = up->parent()) {
                if (up->isDestroyed()) {
                    return true;
                }
            }
            return false;
        };
        // Objects under a destroyed ancestor go with it.
        std::erase_if(objects, [&](SceneObject* o) { return coveredByAncestor(*o); });

        // All hooks of the batch run before anything is freed, so they can still reach one
        // another's components.
        for (Component* component : components) {
            finalizeDestruction(*component);
        }
        for (SceneObject* object : objects) {
            runTeardownHooks(*object);
        }
        pruneLists();
        // Must precede deleteObjects(), after which a component whose object was destroyed can no
        // longer be asked for its owner.
        for (Component* component : components) {
            SceneObject& owner = component->sceneObject();
            if (owner.isDestroyed()) {
                continue; // goes with its object
            }
            std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
        }
        deleteObjects(objects);
    }
}

void Engine::deleteObjects(const std::vector<SceneObject*>& objects) {
    // One pass over each owner's list, so that a scene of thousands of objects goes in linear time.
    std::vector<SceneObject*> parents;
    std::vector<Scene*> owningScenes;
    for (SceneObject* object : objects) {
        // The mark lets a single sweep of a list pick out all its doomed entries, with no search
        // for each object.
        object->deleting_ = true;
        if (object->parent_) {
            parents.push_back(object->parent_);
        } else {
            owningScenes.push_back(object->scene_);
        }
    }
    auto unique = [](auto& list) {
        // Five hundred children of one parent add it five hundred times; sorting brings the copies
        // together so that its list is swept once.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    unique(parents);
    unique(owningScenes);
    auto marked = [](const std::unique_ptr<SceneObject>& o) { return o->deleting_; };
    // Objects with a destroyed ancestor were filtered out earlier, so no parent here is freed by
    // this batch. Erasing an entry deletes the object with its children.
    for (SceneObject* parent : parents) {
        std::erase_if(parent->children_, marked);
    }
    for (Scene* scene : owningScenes) {
        std::erase_if(scene->roots_, marked);
    }
}

void Engine::reportError(std::exception_ptr error, const Object* context, const char* callback) {
    // The kept text names the error's kind for tools and tests; the log line a person reads says
    // what went wrong in its own words.
    std::string text;
    std::string said;
    try {
        // Rethrowing is how the type behind an exception_ptr is reached, so that each kind gets
        // its own wording.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        text = std::string(e.kind()) + ": " + e.what();
        said = e.what();
    } catch (const std::exception& e) {
        text = TypeName::briefOf(e) + ": " + e.what();
        said = std::string("unexpected failure: ") + e.what();
    } catch (...) {
        text = "unknown error";
        said = "unexpected failure";
    }
    // Work done for a whole system has no context object, and then the callback name stands alone.
    std::string where = context ? context->toString() + " " + callback : callback;
    Log::error("{} (in {})", said, where);
    // Keeps the latest 256 errors by dropping the oldest, so one that repeats every frame can't
    // grow the list without end.
    if (errors_.size() >= 256) {
        errors_.erase(errors_.begin());
    }
    errors_.push_back(text);
    errorReported.raise(text);
}

} // namespace Platform

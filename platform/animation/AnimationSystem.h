#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationLibrary.h"

#include <filesystem>
#include <vector>

namespace Platform {

class Animator;

// Advances every enabled animator once per frame, in the order they were enabled, and keeps the
// animation assets.
class AnimationSystem : public EngineSystem {
public:
    // Assets are read through the registry's clip and controller records.
    AnimationSystem(const Serialization::TypeRegistry& types, std::filesystem::path contentRoot)
        : library_(types, std::move(contentRoot)) {}

    AnimationLibrary& library() { return library_; }
    void add(Animator& animator);
    void remove(Animator& animator);
    void advanceAnimation(float deltaTime) override;

private:
    AnimationLibrary library_;
    std::vector<Ref<Animator>> animators_;
};

} // namespace Platform

#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationLibrary.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {

class Animator;

// Advances every enabled animator once per frame, in the order they were enabled, and keeps the
// animation assets.
//
// Bad input: a clip or controller file raises SceneFileError naming the file, the JSON pointer and
// what was expected, when it is first loaded; an asset path that leaves the animation folder raises
// ArgumentException. At run time an unknown parameter or state name is ignored with a warning, as a
// state machine does, and an error in one animator or event receiver ends that call only and is
// logged. Parameter values are not checked: a NaN float is kept.
class AnimationSystem : public EngineSystem {
public:
    // Assets are read through the registry's clip and controller records.
    AnimationSystem(const Serialization::TypeRegistry& types, std::shared_ptr<const ContentSource> content)
        : library_(types, std::move(content)) {}
    AnimationSystem(const Serialization::TypeRegistry& types, const std::filesystem::path& contentRoot)
        : library_(types, contentRoot) {}

    AnimationLibrary& library() { return library_; }
    void add(Animator& animator);
    void remove(Animator& animator);
    void advanceAnimation(float deltaTime) override;

private:
    AnimationLibrary library_;
    std::vector<Ref<Animator>> animators_;
};

} // namespace Platform

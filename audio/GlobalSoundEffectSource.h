#pragma once

#include "library/engine/SceneObjectSingleton.h"
#include "platform/Event.h"
#include "platform/audio/AudioSource.h"

#include <string>

namespace Tessaro {

// The persistent source on which level elements play their embedded sounds; made from its
// template on first use and silenced on every scene load.
class GlobalSoundEffectSource : public Varnel::Engine::SceneObjectSingleton<GlobalSoundEffectSource> {
public:
    static constexpr const char* TEMPLATE_PATH = "SceneObjectSingletons/GlobalSoundEffectAudioSource";

    std::string ResourcesTemplatePath() const override { return TEMPLATE_PATH; }
    void initialize() override;

    // nullptr once the object is gone or when the template has no source.
    Platform::AudioSource* AudioSource() const;

private:
    Platform::Connection sceneLoadedListener_;
};

} // namespace Tessaro

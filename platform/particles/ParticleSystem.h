#pragma once

#include "platform/Component.h"
#include "platform/particles/Particle.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace Platform {

class SceneObject;

// Emits coloured cubes from its object's position, in world space. A play draws every random
// number from the system's own generator, seeded from randomSeed when the play starts, so a run
// repeats exactly and copies never disturb each other.
//
// Bad input: the configuration is plain fields and nothing raises or logs. Values out of range are
// made harmless where they are used (a negative rate emits nothing, a cycle of no length never
// loops, no emission goes past maxParticles), but a value that is not a number is not caught and
// goes into the simulation as it is.
class ParticleSystem : public Component {
public:
    // Configuration, set in scene files.
    float duration = 5.0f; // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = false;
    float emissionRate = 10.0f; // particles per second
    int burstCount = 0;         // particles at the start of each cycle
    float startSpeed = 1.0f;
    float startLifetime = 1.0f;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    glm::vec4 startColor{1.0f};
    float startSize = 0.1f;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 1;
    // Once a play ends by itself (not looping, every particle gone) the object is destroyed:
    // spawned copies clean themselves up this way.
    bool destroyWhenFinished = false;

    static void describe(Serialization::TypeBuilder<ParticleSystem>& type);

    // Starts a play from the beginning, or resumes a paused one; a running play carries on.
    void play();
    // Holds time and particles until play.
    void pause();
    // Ends the play and removes every particle.
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of the simulation; the updater calls it once per frame.
    void advance(float deltaTime);

    // A new object with a system configured like this one (not its state), at the pose given, as a
    // child of parent or as a root of the active scene when parent is null.
    ParticleSystem& instantiateCopy(const glm::vec3& position, const glm::quat& rotation,
                                    SceneObject* parent = nullptr) const;
    void copySettingsFrom(const ParticleSystem& other);

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    // Enabled systems are in the engine's list of them, which the draw list reads.
    void joinPasses(Engine& engine, bool joined) final;

private:
    enum class State { Stopped, Playing, Paused };

    void emit(int count);
    float nextUnit(); // in [0, 1)
    void finish();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    bool emitting_ = false;
    float emissionDebt_ = 0.0f; // fractional particles owed by the rate
    std::vector<Particle> particles_;
    std::mt19937 random_;
};

} // namespace Platform

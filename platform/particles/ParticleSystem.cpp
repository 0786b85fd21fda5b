/*
 * Runs one particle emitter as a small state machine over Stopped, Playing and Paused. play seeds
 * the generator, resets the cycle and emits the opening burst; advance then ages and moves the
 * living particles, removes the expired ones and emits new ones by rate and cycle. When emission
 * has ended and the last particle is gone, finish stops the system and may destroy its object.
 * Time passes only through advance, so an enabled system has to be registered with the updater,
 * which onEnabled does.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

// Registers the configuration and the three controls, not the running state. A new setting needs
// an entry here and a line in copySettingsFrom.
void ParticleSystem::describe(Serialization::TypeBuilder<ParticleSystem>& type) {
    type.field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("gravity", &ParticleSystem::gravity)
        .field("startColor", &ParticleSystem::startColor)
        .field("startSize", &ParticleSystem::startSize)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .field("destroyWhenFinished", &ParticleSystem::destroyWhenFinished)
        .operation("play", &ParticleSystem::play)
        .operation("pause", &ParticleSystem::pause)
        .operation("stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) {
        return;
    }
    // Seeding has to precede the burst below, since emit draws from this generator; a resumed play
    // returned earlier and so continues its sequence.
    random_.seed(randomSeed);
    state_ = State::Playing;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    emitting_ = true;
    emit(burstCount);
}

void ParticleSystem::pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void ParticleSystem::stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
    emitting_ = false;
    emissionDebt_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::advance(float deltaTime) {
    if (state_ != State::Playing || deltaTime <= 0.0f) {
        return;
    }
    // Living particles are stepped before emission, so those emitted below start at age zero, at
    // the origin, and first move in the next step. Velocity is updated before position: from rest,
    // gravity -9.81 and a step of 0.1 give a velocity of -0.981 and a move of -0.0981.
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    float remaining = deltaTime;
    // The step is cut at cycle ends so that each cycle gets its own burst. With duration 5, time
    // 4.9 and a step of 0.25, the first slice is 0.1, the cycle wraps and bursts, and the second
    // slice is 0.15.
    while (emitting_ && remaining > 0.0f) {
        // The inner maximum covers a duration lowered below time_ during a play: the slice becomes
        // zero and the cycle ends at once.
        const float slice = std::min(remaining, std::max(duration - time_, 0.0f));
        // The fraction is carried between steps so that low rates still emit. At 10 per second and
        // steps of 0.016 the debt grows by 0.16; the seventh step reaches 1.12, emits one and
        // keeps 0.12. Particles that emit turns away at the limit are not owed later.
        emissionDebt_ += std::max(emissionRate, 0.0f) * slice;
        const float whole = std::floor(emissionDebt_);
        emissionDebt_ -= whole;
        emit(static_cast<int>(whole));
        time_ += slice;
        remaining -= slice;
        if (time_ >= duration) {
            // A cycle of no length would wrap forever within one frame: it never loops.
            if (looping && duration > 0.0f) {
                time_ = 0.0f;
                emit(burstCount);
            } else {
                time_ = std::max(duration, 0.0f);
                emitting_ = false;
            }
        }
    }
    // After the last emission the play goes on until the remaining particles expire.
    if (!emitting_ && particles_.empty()) {
        finish();
    }
}

void ParticleSystem::finish() {
    // Stopping comes first, so the system is already reset when its object is handed over for
    // destruction.
    stop();
    if (destroyWhenFinished) {
        engine().destroy(sceneObject());
    }
}

float ParticleSystem::nextUnit() {
    // The top 24 bits: the same numbers on every standard library.
    return static_cast<float>(random_() >> 8) / 16777216.0f;
}

void ParticleSystem::emit(int count) {
    // Cuts the count to the room left: with a limit of 1000 and 990 alive, a request for 25 emits
    // 10. Negative counts and a full system end at the test below.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) {
        return;
    }
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) {
        // Uniform over the sphere.
        const float z = 2.0f * nextUnit() - 1.0f;
        const float angle = 2.0f * std::numbers::pi_v<float> * nextUnit();
        // Bands of equal height on a sphere have equal area, so a uniform z with a uniform angle
        // favours no direction. ring is the circle's radius at that height, 0.8 for z = 0.6; the
        // maximum keeps rounding from putting a negative number under the root.
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const glm::vec3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
        Particle particle;
        particle.position = origin;
        particle.velocity = rotation * direction * startSpeed;
        particle.color = startColor;
        particle.size = startSize;
        particle.lifetime = startLifetime;
        particles_.push_back(particle);
    }
}

// Builds a fresh object with the name, tag, layer, pose, local scale and settings; other
// components and children of the source are not carried over.
ParticleSystem& ParticleSystem::instantiateCopy(const glm::vec3& position, const glm::quat& rotation,
                                                SceneObject* parent) const {
    SceneObject& object =
        parent ? parent->createChild(sceneObject().name()) : engine().createObject(sceneObject().name());
    object.setTag(sceneObject().tag());
    object.setLayer(sceneObject().layer());
    object.transform().setPosition(position);
    object.transform().setRotation(rotation);
    object.transform().setLocalScale(transform().localScale());
    auto& copy = object.addComponent<ParticleSystem>();
    copy.copySettingsFrom(*this);
    return copy;
}

// Leaves the target's running state alone: a playing system uses the new values from its next
// step, and the seed from its next fresh play.
void ParticleSystem::copySettingsFrom(const ParticleSystem& other) {
    duration = other.duration;
    looping = other.looping;
    playOnAwake = other.playOnAwake;
    emissionRate = other.emissionRate;
    burstCount = other.burstCount;
    startSpeed = other.startSpeed;
    startLifetime = other.startLifetime;
    gravity = other.gravity;
    startColor = other.startColor;
    startSize = other.startSize;
    maxParticles = other.maxParticles;
    randomSeed = other.randomSeed;
    destroyWhenFinished = other.destroyWhenFinished;
}

void ParticleSystem::onEnabled() {
    if (auto* updater = engine().findSystem<ParticleSystemUpdater>()) {
        updater->add(*this);
    }
}

void ParticleSystem::onDisabled() {
    if (auto* updater = engine().findSystem<ParticleSystemUpdater>()) {
        updater->remove(*this);
    }
}

void ParticleSystem::joinPasses(Engine& engine, bool joined) {
    EnabledList<ParticleSystem>& systems = engine.service<EnabledList<ParticleSystem>>();
    joined ? systems.add(*this) : systems.remove(*this);
}

// A system already playing by now carries on undisturbed, since play ignores a running one.
void ParticleSystem::onStart() {
    if (playOnAwake) {
        play();
    }
}

} // namespace Platform

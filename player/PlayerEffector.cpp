#include "player/PlayerEffector.h"

#include "audio/soundfx/SoundFXController.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "scripting/effects/ParticleEffect.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Tessaro::Game::Player {

namespace {
// The share of the nudge spent going out: a quick lean, then a slower spring back.
constexpr float NudgeOutShare = 0.3f;

float nudgeWeight(float progress) {
    if (progress < NudgeOutShare) {
        return std::sin(0.5f * glm::pi<float>() * progress / NudgeOutShare);
    }
    const float back = (progress - NudgeOutShare) / (1.0f - NudgeOutShare);
    return 0.5f * (1.0f + std::cos(glm::pi<float>() * std::min(back, 1.0f)));
}
} // namespace

void PlayerEffector::describe(Platform::Serialization::TypeBuilder<PlayerEffector>& type) {
    type.field("model", &PlayerEffector::model)
        .field("nudgeDistance", &PlayerEffector::nudgeDistance)
        .field("nudgeSquash", &PlayerEffector::nudgeSquash)
        .field("nudgeTime", &PlayerEffector::nudgeTime)
        .field("refusedSound", &PlayerEffector::refusedSound)
        .field("stopDust", &PlayerEffector::stopDust)
        .field("stopDustBehind", &PlayerEffector::stopDustBehind);
}

void PlayerEffector::onStart() {
    LevelElementAdapter<PlayerController>::onStart();
    if (Platform::Transform* shown = model.get()) {
        restPosition_ = {shown->localPosition().x, shown->localPosition().z};
        restScale_ = {shown->localScale().x, shown->localScale().z};
    }
    PlayerController& player = Adapted();
    refusedListener_ =
        player.OnDragRefused().add(*this, [this](const glm::vec3& direction) { onDragRefused(direction); });
    stoppedListener_ =
        player.OnRunStopped().add(*this, [this](const glm::vec3& direction) { onRunStopped(direction); });
}

void PlayerEffector::onDestroyed() {
    LevelElementAdapter<PlayerController>::onDestroyed();
    refusedListener_.disconnect();
    stoppedListener_.disconnect();
}

void PlayerEffector::onDragRefused(const glm::vec3& direction) {
    if (model && glm::length(direction) > 0.0f) {
        nudgeDirection_ = glm::normalize(direction);
        nudgeElapsed_ = 0.0f;
    }
    if (refusedSound.clip) {
        if (auto* controller = Audio::SoundFX::SoundFXController::getInstance()) {
            controller->play(refusedSound);
        }
    }
}

void PlayerEffector::onRunStopped(const glm::vec3& direction) {
    if (Effects::ParticleEffect* dust = stopDust.get()) {
        dust->setEffectPosition(dust->root->transform().position() - direction * stopDustBehind);
        dust->play();
    }
}

void PlayerEffector::onLateFrame() {
    if (!nudgeDirection_) {
        return;
    }
    nudgeElapsed_ += Platform::engine().time().deltaTime();
    const float progress = nudgeTime > 0.0f ? nudgeElapsed_ / nudgeTime : 1.0f;
    if (progress >= 1.0f || !model) {
        pose(0.0f);
        nudgeDirection_.reset();
        return;
    }
    pose(nudgeWeight(progress));
}

void PlayerEffector::pose(float weight) {
    Platform::Transform* shown = model.get();
    if (!shown || !nudgeDirection_) {
        return;
    }
    // The direction as the model's parent sees it: the character may have turned since the drag.
    glm::vec3 local = *nudgeDirection_;
    if (Platform::Transform* parent = shown->parent()) {
        local = parent->inverseTransformDirection(local);
    }
    glm::vec3 position = shown->localPosition();
    position.x = restPosition_.x + local.x * nudgeDistance * weight;
    position.z = restPosition_.y + local.z * nudgeDistance * weight;
    shown->setLocalPosition(position);
    glm::vec3 scale = shown->localScale();
    scale.x = restScale_.x * (1.0f - nudgeSquash * std::abs(local.x) * weight);
    scale.z = restScale_.y * (1.0f - nudgeSquash * std::abs(local.z) * weight);
    shown->setLocalScale(scale);
}

} // namespace Tessaro::Game::Player

/*
 * Plays the show for a collected piece in two stages. The collected event makes a visual copy of
 * the animation mesh and starts three animations, whose value listeners write scale, yaw and
 * height to that copy. The end of the height animation then triggers the particle burst and the
 * second sound. The stages share clonedMesh and initialScale, which have to be set before the
 * animations start.
 */
#include "elements/CollectableMeshEffector.h"

#include "audio/GlobalSoundEffectSource.h"
#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/rendering/Renderer.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void CollectableMeshEffector::describe(Platform::Serialization::TypeBuilder<CollectableMeshEffector>& type) {
    type.field("collectableMesh", &CollectableMeshEffector::collectableMesh)
        .field("animationMesh", &CollectableMeshEffector::animationMesh)
        .field("explosionParticleSystem", &CollectableMeshEffector::explosionParticleSystem)
        .field("particleSystemDestroyDelay", &CollectableMeshEffector::particleSystemDestroyDelay)
        .field("collectionSound", &CollectableMeshEffector::collectionSound)
        .field("explosionSound", &CollectableMeshEffector::explosionSound)
        .field("audioSource", &CollectableMeshEffector::audioSource)
        .field("scaleAnimation", &CollectableMeshEffector::scaleAnimation)
        .field("yRotationAnimation", &CollectableMeshEffector::yRotationAnimation)
        .field("yPositionAnimation", &CollectableMeshEffector::yPositionAnimation);
}

namespace {

// The flying copy is only a picture of the mesh: the drawn parts of its hierarchy with their
// poses, names, tags and layers. Behaviour and colliders stay behind, so the copy collects nothing.
void copyVisuals(const Platform::SceneObject& from, Platform::SceneObject& to) {
    to.setTag(from.tag());
    to.setLayer(from.layer());
    for (const Platform::MeshRenderer* renderer : from.getComponents<Platform::MeshRenderer>()) {
        auto& copy = to.addComponent<Platform::MeshRenderer>();
        copy.setMesh(renderer->mesh());
        copy.setColor(renderer->color());
        copy.setEnabled(renderer->enabled());
    }
    // Inactive children are copied too and keep their own active flag, so a part that is switched
    // off in the original stays off in the copy.
    for (const auto& child : from.children()) {
        Platform::SceneObject& copy = to.createChild(child->name());
        copy.transform().setLocalPosition(child->transform().localPosition());
        copy.transform().setLocalRotation(child->transform().localRotation());
        copy.transform().setLocalScale(child->transform().localScale());
        copyVisuals(*child, copy);
        copy.setActive(child->activeSelf());
    }
}

// The copy is created by the scene and not as a child of the original, so it takes the world
// position and rotation and does not vanish when the piece's mesh is hidden.
Platform::SceneObject& instantiateVisuals(const Platform::SceneObject& original, Platform::Scene& scene) {
    Platform::SceneObject& copy = scene.createObject(original.name());
    copy.transform().setPosition(original.transform().position());
    copy.transform().setRotation(original.transform().rotation());
    copy.transform().setLocalScale(original.transform().localScale());
    copyVisuals(original, copy);
    copy.setActive(original.activeSelf());
    return copy;
}

} // namespace

void CollectableMeshEffector::onStart() {
    LevelElementAdapter<Collectable>::onStart();
    // The three references are checked here because onCollected() and explode() dereference them
    // without a check of their own.
    requireSetting(collectableMesh.isAlive(), "collectableMesh");
    requireSetting(animationMesh.isAlive(), "animationMesh");
    requireSetting(explosionParticleSystem.isAlive(), "explosionParticleSystem");
    if (!audioSource) {
        audioSource = GlobalSoundEffectSource::Instance().AudioSource();
    }

    // Each value scales the remembered starting size, not the current one, so factors do not build
    // up: with an initial scale of 2, a value of 0.5 gives 1, however often it is reported.
    animationListeners_ += scaleAnimation.OnValueChanged().addListener(*this, [this](float v) {
        if (Platform::SceneObject* copy = clonedMesh.get()) {
            copy->transform().setLocalScale(initialScale * v);
        }
    });
    animationListeners_ += yRotationAnimation.OnValueChanged().addListener(*this, [this](float v) {
        if (Platform::SceneObject* copy = clonedMesh.get()) {
            copy->transform().setRotation(Platform::Transform::fromEuler({0.0f, v, 0.0f}));
        }
    });
    // Only the height is animated; x and z follow this component's own position. With the piece at
    // (3, 0, 7), a value of 2.5 puts the copy at (3, 2.5, 7).
    animationListeners_ += yPositionAnimation.OnValueChanged().addListener(*this, [this](float v) {
        if (Platform::SceneObject* copy = clonedMesh.get()) {
            const glm::vec3 own = transform().position();
            copy->transform().setPosition({own.x, v, own.z});
        }
    });
    // The height animation alone decides when the burst comes; the ends of the other two are not
    // listened to, so a longer spin or scaling does not delay it.
    animationListeners_ += yPositionAnimation.OnAnimationEnd().addListener(*this, [this] { explode(); });
    collectedListener_ = Adapted().OnCollected().addListener(*this, [this] { onCollected(); });
}

void CollectableMeshEffector::onCollected() {
    if (!enabled()) {
        return;
    }
    const Platform::SceneObject& original = *animationMesh;
    // Copy before hiding: the copy takes over the original's active flag, so if both references
    // name the same object, hiding first would produce an invisible copy.
    clonedMesh = instantiateVisuals(original, *sceneObject().scene());
    initialScale = original.transform().localScale();
    // collect() sets the flag before it invokes the event, so this normally holds. The mesh stays
    // visible when an earlier listener has reset the flag or the event was invoked directly.
    if (Adapted().Collected()) {
        collectableMesh->setActive(false);
    }
    scaleAnimation.start(*this);
    yPositionAnimation.start(*this);
    yRotationAnimation.start(*this);
    play(collectionSound);
}

void CollectableMeshEffector::explode() {
    const Platform::ParticleSystem& original = *explosionParticleSystem;
    Platform::ParticleSystem& copy =
        original.instantiateCopy(original.transform().position(), original.transform().rotation());
    // A copied system may already be playing by itself; play() is called only when it is not.
    if (!copy.isPlaying()) {
        copy.play();
    }
    // Timed on the copy itself, so the burst ends even when the piece is gone by then.
    const Platform::Ref<Platform::SceneObject> burst(copy.sceneObject());
    Varnel::Engine::EngineTools::executeAfter(
        copy,
        [burst] {
            if (Platform::SceneObject* object = burst.get()) {
                Platform::engine().destroy(*object);
            }
        },
        particleSystemDestroyDelay);
    play(explosionSound);
}

void CollectableMeshEffector::play(const Effects::SoundFX& sound) {
    // Both sounds are optional.
    if (Platform::AudioSource* source = audioSource.get(); source && sound.clip) {
        sound.play(*source);
    }
}

} // namespace Tessaro::Game

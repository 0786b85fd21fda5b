#include "elements/PieceRegistration.h"

#include "elements/ActionButtonEffector.h"
#include "elements/ActionButtonInteractor.h"
#include "elements/CollectableMeshEffector.h"
#include "elements/CollectableParticleEffector.h"
#include "elements/CollectionCounter.h"
#include "elements/DestroyByTime.h"
#include "elements/FootstepEffector.h"
#include "elements/MagicCubeInteractor.h"
#include "elements/Tree.h"

namespace Tessaro {

namespace {

void registerActionButtonTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.component<ActionButton, LevelElement>()
        .field("onPressed", &ActionButton::onPressed)
        .field("onUnpressed", &ActionButton::onUnpressed)
        .operation("press", &ActionButton::press)
        .operation("unpress", &ActionButton::unpress);
    registry.component<LevelElementAdapter<ActionButton>, BehaviourBase>().abstractType().field(
        "levelElement", &LevelElementAdapter<ActionButton>::levelElement);
    registry.component<InterfaceInteractor<ActionButton>, LevelElementAdapter<ActionButton>>().abstractType().field(
        "allowMultipleInteractors", &InterfaceInteractor<ActionButton>::allowMultipleInteractors);
    registry.component<ActionButtonInteractor, InterfaceInteractor<ActionButton>>();
    registry.component<ActionButtonEffector, LevelElementAdapter<ActionButton>>()
        .field("animator", &ActionButtonEffector::animator)
        .field("animatorPressedBoolName", &ActionButtonEffector::animatorPressedBoolName)
        .field("audioSource", &ActionButtonEffector::audioSource)
        .field("pressedSound", &ActionButtonEffector::pressedSound)
        .field("unpressedSound", &ActionButtonEffector::unpressedSound);
}

void registerCollectableTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.component<CollectableMeshEffector, LevelElementAdapter<Collectable>>()
        .field("collectableMesh", &CollectableMeshEffector::collectableMesh)
        .field("animationMesh", &CollectableMeshEffector::animationMesh)
        .field("explosionParticleSystem", &CollectableMeshEffector::explosionParticleSystem)
        .field("particleSystemDestroyDelay", &CollectableMeshEffector::particleSystemDestroyDelay)
        .field("collectionSound", &CollectableMeshEffector::collectionSound)
        .field("explosionSound", &CollectableMeshEffector::explosionSound)
        .field("audioSource", &CollectableMeshEffector::audioSource)
        .field("scaleAnimation", &CollectableMeshEffector::scaleAnimation)
        .field("yRotationAnimation", &CollectableMeshEffector::yRotationAnimation)
        .field("yPositionAnimation", &CollectableMeshEffector::yPositionAnimation);
    registry.component<CollectableParticleEffector, LevelElementAdapter<Collectable>>()
        .field("collectableMesh", &CollectableParticleEffector::collectableMesh)
        .field("collectectedParticleSystem", &CollectableParticleEffector::collectectedParticleSystem)
        .field("particleSystemDestroyDelay", &CollectableParticleEffector::particleSystemDestroyDelay)
        .field("collectionSound", &CollectableParticleEffector::collectionSound)
        .field("explosionSound", &CollectableParticleEffector::explosionSound)
        .field("explosionSoundDelay", &CollectableParticleEffector::explosionSoundDelay);

    registry.component<MagicCube, Collectable>();
    registry.component<LevelElementAdapter<MagicCube>, BehaviourBase>().abstractType().field(
        "levelElement", &LevelElementAdapter<MagicCube>::levelElement);
    registry.component<InterfaceInteractor<MagicCube>, LevelElementAdapter<MagicCube>>().abstractType().field(
        "allowMultipleInteractors", &InterfaceInteractor<MagicCube>::allowMultipleInteractors);
    registry.component<MagicCubeInteractor, InterfaceInteractor<MagicCube>>();
    registry.component<CollectionCounter, BehaviourBase>()
        .operation("collectedCoin", &CollectionCounter::collectedCoin)
        .operation("collectedMagicCube", &CollectionCounter::collectedMagicCube);
}

} // namespace

void registerPieceTypes(Platform::Serialization::TypeRegistry& registry) {
    registerActionButtonTypes(registry);
    registerCollectableTypes(registry);

    using namespace Game;
    registry.component<Tree, LevelElement>();
    registry.component<DestroyByTime, BehaviourBase>().field("lifetime", &DestroyByTime::lifetime);
    registry.component<FootstepEffector, BehaviourBase>()
        .field("footStepEffect", &FootstepEffector::footStepEffect)
        .field("ignoreFootstepPosition", &FootstepEffector::ignoreFootstepPosition)
        .operation("playFootStepEffect", &FootstepEffector::playFootStepEffect);
}

} // namespace Tessaro

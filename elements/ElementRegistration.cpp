/*
 * Fills the type registry with the level pieces, naming for each component its direct base as the
 * second template argument. registerElementTypes enters LevelElement and then runs the two group
 * functions, which add the pieces, their adapters and their interactors. Apart from BehaviourBase,
 * each base named here is registered before the types deriving from it; a new entry keeps that
 * order by following its base.
 */
#include "elements/ElementRegistration.h"

#include "elements/CannonAmmunitionInteractor.h"
#include "elements/ChestInteractor.h"
#include "elements/CoinInteractor.h"
#include "elements/CoinLevelPlatform.h"
#include "elements/CollisionMoveBoxInteractor.h"
#include "elements/KeyInteractor.h"
#include "elements/LevelElement.h"
#include "elements/LevelScoreCollectable.h"

namespace Tessaro {

namespace {

using Registry = Platform::Serialization::TypeRegistry;

// The abstract adapter and interactor bases of one kind of element.
template <class TLevelElement>
void registerInteractorBases(Registry& registry) {
    // Each template instance is a separate type, so every kind of element needs its own pair:
    // CoinInteractor reaches BehaviourBase through the interactor and adapter instances made for
    // Coin.
    registry.component<LevelElementAdapter<TLevelElement>, BehaviourBase>();
    registry.component<InterfaceInteractor<TLevelElement>, LevelElementAdapter<TLevelElement>>();
}

void registerCollectables(Registry& registry) {
    using namespace Game;
    registry.component<Collectable, LevelElement>();
    registry.component<Coin, Collectable>();
    registry.component<Key, Collectable>();
    registry.component<CannonAmmunition, Collectable>();
    // Collectable gets its adapter alone, without registerInteractorBases, because the score and
    // item types below derive from the adapter directly.
    registry.component<LevelElementAdapter<Collectable>, BehaviourBase>();
    registry.component<ScoreCollectable, LevelElementAdapter<Collectable>>();
    registry.component<LevelScoreCollectable, ScoreCollectable>();
    registry.component<CollectableItem, LevelElementAdapter<Collectable>>();
    registry.component<Equippable, CollectableItem>();
    registry.component<GlobalCollectableItem, CollectableItem>();
    registry.component<LevelEquippable, Equippable>();
    registry.component<LevelCollectableItem, GlobalCollectableItem>();

    registerInteractorBases<Coin>(registry);
    registry.component<CoinInteractor, InterfaceInteractor<Coin>>();
    registerInteractorBases<Key>(registry);
    registry.component<KeyInteractor, InterfaceInteractor<Key>>();
    registerInteractorBases<CannonAmmunition>(registry);
    registry.component<CannonAmmunitionInteractor, InterfaceInteractor<CannonAmmunition>>();
}

void registerMovedAndOpenedPieces(Registry& registry) {
    using namespace Game;
    registry.component<CollisionMoveBox, LevelElement>();
    registerInteractorBases<CollisionMoveBox>(registry);
    registry.component<CollisionMoveBoxInteractor, InterfaceInteractor<CollisionMoveBox>>();

    // The nested item is plain data within a chest, so it is entered as a record without a base,
    // ahead of the chest itself.
    registry.record<Chest::ChestItem>();
    registry.component<Chest, LevelElement>();
    registerInteractorBases<Chest>(registry);
    registry.component<ChestInteractor, InterfaceInteractor<Chest>>();

    // Platforms descend from BehaviourBase rather than LevelElement and get no interactor bases.
    registry.component<LevelPlatform, BehaviourBase>();
    registry.component<CoinLevelPlatform, LevelPlatform>();
}

} // namespace

void registerElementTypes(Registry& registry) {
    // Goes first because both groups below name LevelElement as a base.
    registry.component<LevelElement, BehaviourBase>();
    registerCollectables(registry);
    registerMovedAndOpenedPieces(registry);
}

} // namespace Tessaro

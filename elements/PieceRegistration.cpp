/*
 * Tells the type registry which component classes the level pieces are made of, each component row
 * pairing a class with the base it extends. registerPieceTypes runs one helper per family of
 * pieces, then adds a few standalone types; the helpers share nothing but the registry handed to
 * them. Rows run from base to derived, within a helper and across helpers, so a family that builds
 * on another's base comes after it. Instances of one template are unrelated C++ types, which is
 * why the adapter bases recur for each kind of element.
 */
#include "elements/PieceRegistration.h"

#include "elements/ActionButtonEffector.h"
#include "elements/ActionButtonInteractor.h"
#include "elements/BridgeTimedAdapter.h"
#include "elements/Cannon.h"
#include "elements/CannonProjectileInteractor.h"
#include "elements/CollectableMeshEffector.h"
#include "elements/CollectableParticleEffector.h"
#include "elements/CollectionCounter.h"
#include "elements/DestroyByTime.h"
#include "elements/DirtProjectileInteractor.h"
#include "elements/DoorEffector.h"
#include "elements/DoorInteractorSimple.h"
#include "elements/DoorTimedAdapter.h"
#include "elements/ElevatorComplex.h"
#include "elements/ElevatorInteractor.h"
#include "elements/FireableShooter.h"
#include "elements/FootstepEffector.h"
#include "elements/GroundEnemyEffector.h"
#include "elements/GroundEnemyTimeController.h"
#include "elements/LevelCollectableUnlockable.h"
#include "elements/LevelEquippableUnlockable.h"
#include "elements/LockedCannon.h"
#include "elements/LockedDoor.h"
#include "elements/MagicCubeInteractor.h"
#include "elements/ProgressBarFill.h"
#include "elements/ProjectileController.h"
#include "elements/ProjectileImpactParticleEffector.h"
#include "elements/ProjectileImpactPresenceDestroyer.h"
#include "elements/ProjectileImpactSoundEffector.h"
#include "elements/ProjectileShooter.h"
#include "elements/RotationBridge.h"
#include "elements/TimedProgressEffector.h"
#include "elements/Tree.h"
#include "elements/TwoSidedRotationDoor.h"
#include "elements/UnlockableCollisionInteractor.h"
#include "elements/UnlockableEffector.h"

namespace Tessaro {

namespace {

// Builds one chain: the element, the adapter bound to it, the interactor base over that adapter,
// then the concrete interactor. The effector branches off at the adapter.
void registerActionButtonTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.component<ActionButton, LevelElement>();
    // The levelElement field is described by this base alone; a derived description such as
    // LockedAdapter's does not list it again.
    registry.component<LevelElementAdapter<ActionButton>, BehaviourBase>();
    registry.component<InterfaceInteractor<ActionButton>, LevelElementAdapter<ActionButton>>();
    registry.component<ActionButtonInteractor, InterfaceInteractor<ActionButton>>();
    registry.component<ActionButtonEffector, LevelElementAdapter<ActionButton>>();
}

void registerCollectableTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    // These two rest on LevelElementAdapter<Collectable>, which no helper here registers: it has
    // to be in the registry before registerPieceTypes is called.
    registry.component<CollectableMeshEffector, LevelElementAdapter<Collectable>>();
    registry.component<CollectableParticleEffector, LevelElementAdapter<Collectable>>();

    registry.component<MagicCube, Collectable>();
    // MagicCube derives from Collectable, yet LevelElementAdapter<MagicCube> does not derive from
    // LevelElementAdapter<Collectable>, so the cube needs an adapter chain of its own down to its
    // interactor.
    registry.component<LevelElementAdapter<MagicCube>, BehaviourBase>();
    registry.component<InterfaceInteractor<MagicCube>, LevelElementAdapter<MagicCube>>();
    registry.component<MagicCubeInteractor, InterfaceInteractor<MagicCube>>();
    registry.component<CollectionCounter, BehaviourBase>();
}

void registerDoorTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    // State names come from DoorStatesExtension::getName, so renaming a state there also changes
    // the name registered here.
    registry.enumeration(DoorStates::OPEN, DoorStates::CLOSING, &DoorStatesExtension::getName);
    registry.component<Door, LevelElement>();
    registry.component<TwoSidedRotationDoor, Door>();
    // Typed on the IDoor interface, not on Door: Adapted() resolves its element with a
    // dynamic_cast, so one chain serves whatever element implements IDoor.
    registry.component<LevelElementAdapter<IDoor>, BehaviourBase>();
    registry.component<InterfaceInteractor<IDoor>, LevelElementAdapter<IDoor>>();
    registry.component<DoorInteractorSimple, InterfaceInteractor<IDoor>>();
    registry.component<DoorEffector, LevelElementAdapter<IDoor>>();
    registry.component<TimedAdapter<IDoor>, LevelElementAdapter<IDoor>>();
    registry.component<DoorTimedAdapter, TimedAdapter<IDoor>>();
}

void registerLockTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    // Extends the LevelElementAdapter<IDoor> row of registerDoorTypes, so doors have to be
    // registered first. The cannon has no such earlier row, hence its own adapter base below.
    registry.component<LockedAdapter<IDoor>, LevelElementAdapter<IDoor>>();
    registry.component<LockedDoor, LockedAdapter<IDoor>>();
    registry.component<LevelElementAdapter<ICannon>, BehaviourBase>();
    registry.component<LockedAdapter<ICannon>, LevelElementAdapter<ICannon>>();
    registry.component<LockedCannon, LockedAdapter<ICannon>>();

    // Registered once here and reused by TimedProgressEffector and Shooter in later helpers;
    // moving it behind them would put those rows ahead of their base.
    registry.component<LevelElementAdapter<ILevelElement>, BehaviourBase>();
    registry.component<UnlockableAdapter<ILevelElement>, LevelElementAdapter<ILevelElement>>();
    // Unlock rules narrow step by step, with a collectable and an equippable branch under
    // ItemUnlockable. LevelEquippableUnlockable, for one, is reached through UnlockableAdapter,
    // ItemUnlockable and EquippableUnlockable.
    registry.component<ItemUnlockable, UnlockableAdapter<ILevelElement>>();
    registry.component<CollectableUnlockable, ItemUnlockable>();
    registry.component<LevelCollectableUnlockable, CollectableUnlockable>();
    registry.component<EquippableUnlockable, ItemUnlockable>();
    registry.component<LevelEquippableUnlockable, EquippableUnlockable>();
    registry.component<UnlockableEffector, LevelElementAdapter<ILevelElement>>();
    registry.component<UnlockableCollisionInteractor, LevelElementAdapter<ILevelElement>>();
}

void registerBridgeTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.enumeration(BridgeStates::CROSSABLE, BridgeStates::TO_UNCROSSABLE, &BridgeStatesExtension::getName);
    registry.component<Bridge, LevelElement>();
    registry.component<RotationBridge, Bridge>();
    registry.component<LevelElementAdapter<IBridge>, BehaviourBase>();
    registry.component<TimedAdapter<IBridge>, LevelElementAdapter<IBridge>>();
    registry.component<BridgeTimedAdapter, TimedAdapter<IBridge>>();

    // Not tied to bridges: it extends the ILevelElement adapter from registerLockTypes, so this
    // helper has to run after that one.
    registry.component<TimedProgressEffector, LevelElementAdapter<ILevelElement>>();
    registry.component<ProgressBarFill, BehaviourBase>();
}

// The abstract adapter and interactor bases of one kind of projectile, and its interactor.
template <class TProjectile, class TInteractor>
void registerProjectileInteractor(Platform::Serialization::TypeRegistry& registry) {
    // For CannonProjectile this yields four rows, from LevelElementAdapter<CannonProjectile> to
    // CannonProjectileInteractor, each resting on the one before. TProjectile itself gets no row
    // here, so the caller adds it beforehand.
    registry.component<LevelElementAdapter<TProjectile>, BehaviourBase>();
    registry.component<InterfaceInteractor<TProjectile>, LevelElementAdapter<TProjectile>>();
    registry.component<ProjectileInterfaceInteractor<TProjectile>, InterfaceInteractor<TProjectile>>();
    registry.component<TInteractor, ProjectileInterfaceInteractor<TProjectile>>();
}

void registerProjectileTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    // A value added to ProjectileTypes needs its own pair here, unlike the state enums, whose
    // names come from a getName function.
    registry.enumeration<ProjectileBase::ProjectileTypes>({{ProjectileBase::ProjectileTypes::Impulse, "Impulse"},
                                                           {ProjectileBase::ProjectileTypes::Kinematic, "Kinematic"}});
    registry.component<FireableBase, LevelElement>();
    registry.component<ProjectileBase, FireableBase>();
    registry.component<CannonProjectile, ProjectileBase>();
    registry.component<DirtProjectile, ProjectileBase>();
    registerProjectileInteractor<CannonProjectile, CannonProjectileInteractor>(registry);
    registerProjectileInteractor<DirtProjectile, DirtProjectileInteractor>(registry);

    // Impact adapters form two chains, one on ProjectileBase for the effectors and one on
    // IProjectile for the destroyer. Their bases share a template but are unrelated types, so
    // neither chain can stand in for the other.
    registry.component<LevelElementAdapter<ProjectileBase>, BehaviourBase>();
    registry.component<ProjectileImpactAdapter<ProjectileBase>, LevelElementAdapter<ProjectileBase>>();
    registry.component<ProjectileImpactParticleEffector, ProjectileImpactAdapter<ProjectileBase>>();
    registry.component<ProjectileImpactSoundEffector, ProjectileImpactAdapter<ProjectileBase>>();
    registry.component<LevelElementAdapter<IProjectile>, BehaviourBase>();
    registry.component<ProjectileImpactAdapter<IProjectile>, LevelElementAdapter<IProjectile>>();
    registry.component<ProjectileImpactPresenceDestroyer, ProjectileImpactAdapter<IProjectile>>();

    // Shooters adapt ILevelElement, not Cannon, and so reuse the base from registerLockTypes.
    registry.component<Shooter<ILevelElement>, LevelElementAdapter<ILevelElement>>();
    registry.component<ProjectileShooter, Shooter<ILevelElement>>();
    registry.component<FireableShooter, Shooter<ILevelElement>>();
    registry.component<Cannon, LevelElement>();
    registry.component<ProjectileController, BehaviourBase>();
}

void registerElevatorTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.enumeration(ElevatorStates::RAISING, ElevatorStates::SUNKEN, &ElevatorStatesExtension::getName);
    registry.component<ElevatorBase, LevelElement>();
    registry.component<ElevatorOneDimension, ElevatorBase>();
    registry.component<ElevatorComplex, ElevatorBase>();
    registry.component<LevelElementAdapter<IElevator>, BehaviourBase>();
    registry.component<InterfaceInteractor<IElevator>, LevelElementAdapter<IElevator>>();
    registry.component<ElevatorInteractor, InterfaceInteractor<IElevator>>();

    // GroundEnemy is an elevator by inheritance, so it follows ElevatorOneDimension. Its time
    // controller and effector adapt GroundEnemy itself, which takes an adapter base separate from
    // the IElevator one.
    registry.component<GroundEnemy, ElevatorOneDimension>();
    registry.component<LevelElementAdapter<GroundEnemy>, BehaviourBase>();
    registry.component<GroundEnemyTimeController, LevelElementAdapter<GroundEnemy>>();
    registry.component<GroundEnemyEffector, LevelElementAdapter<GroundEnemy>>();
}

} // namespace

// Calls are ordered by what they lend each other: doors before locks, for
// LevelElementAdapter<IDoor>, and locks before bridges and projectiles, for
// LevelElementAdapter<ILevelElement>. Buttons, collectables and elevators share no adapter base
// with the others, so their places are free.
void registerPieceTypes(Platform::Serialization::TypeRegistry& registry) {
    registerActionButtonTypes(registry);
    registerCollectableTypes(registry);
    registerDoorTypes(registry);
    registerLockTypes(registry);
    registerBridgeTypes(registry);
    registerProjectileTypes(registry);
    registerElevatorTypes(registry);

    using namespace Game;
    // These extend LevelElement or BehaviourBase directly and depend on none of the helpers above.
    registry.component<Tree, LevelElement>();
    registry.component<DestroyByTime, BehaviourBase>();
    registry.component<FootstepEffector, BehaviourBase>();
}

} // namespace Tessaro

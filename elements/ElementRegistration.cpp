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
    registry.component<LevelElementAdapter<TLevelElement>, BehaviourBase>().abstractType().field(
        "levelElement", &LevelElementAdapter<TLevelElement>::levelElement);
    registry.component<InterfaceInteractor<TLevelElement>, LevelElementAdapter<TLevelElement>>().abstractType().field(
        "allowMultipleInteractors", &InterfaceInteractor<TLevelElement>::allowMultipleInteractors);
}

void registerCollectables(Registry& registry) {
    using namespace Game;
    registry.component<Collectable, LevelElement>()
        .abstractType()
        .field("onCollected", &Collectable::onCollected)
        .property("collected", &Collectable::Collected, &Collectable::setCollected)
        .operation("collect", &Collectable::collect);
    registry.component<Coin, Collectable>();
    registry.component<Key, Collectable>();
    registry.component<CannonAmmunition, Collectable>();
    registry.component<LevelElementAdapter<Collectable>, BehaviourBase>().abstractType().field(
        "levelElement", &LevelElementAdapter<Collectable>::levelElement);
    registry.component<ScoreCollectable, LevelElementAdapter<Collectable>>().abstractType();
    registry.component<LevelScoreCollectable, ScoreCollectable>().field("type", &LevelScoreCollectable::type);
    registry.component<CollectableItem, LevelElementAdapter<Collectable>>().abstractType();
    registry.component<Equippable, CollectableItem>().abstractType();
    registry.component<GlobalCollectableItem, CollectableItem>().abstractType();
    registry.component<LevelEquippable, Equippable>().field("type", &LevelEquippable::type);
    registry.component<LevelCollectableItem, GlobalCollectableItem>().field("type", &LevelCollectableItem::type);

    registerInteractorBases<Coin>(registry);
    registry.component<CoinInteractor, InterfaceInteractor<Coin>>();
    registerInteractorBases<Key>(registry);
    registry.component<KeyInteractor, InterfaceInteractor<Key>>();
    registerInteractorBases<CannonAmmunition>(registry);
    registry.component<CannonAmmunitionInteractor, InterfaceInteractor<CannonAmmunition>>();
}

void registerMovedAndOpenedPieces(Registry& registry) {
    using namespace Game;
    registry.component<CollisionMoveBox, LevelElement>()
        .field("onSlideStart", &CollisionMoveBox::onSlideStart)
        .field("onSlideEnd", &CollisionMoveBox::onSlideEnd)
        .field("moveController", &CollisionMoveBox::moveController)
        .field("outerCollider", &CollisionMoveBox::outerCollider)
        .field("slideSpeed", &CollisionMoveBox::slideSpeed)
        .field("accelerationTime", &CollisionMoveBox::accelerationTime)
        .field("slideCanStartDistance", &CollisionMoveBox::slideCanStartDistance);
    registerInteractorBases<CollisionMoveBox>(registry);
    registry.component<CollisionMoveBoxInteractor, InterfaceInteractor<CollisionMoveBox>>();

    registry.record<Chest::ChestItem>()
        .field("probaility", &Chest::ChestItem::probaility)
        .field("count", &Chest::ChestItem::count)
        .field("lootTemplate", &Chest::ChestItem::lootTemplate);
    registry.component<Chest, LevelElement>()
        .field("items", &Chest::items)
        .field("chestOpenEffect", &Chest::chestOpenEffect)
        .field("chestCloseEffect", &Chest::chestCloseEffect)
        .field("opened", &Chest::opened)
        .operation("close", &Chest::close);
    registerInteractorBases<Chest>(registry);
    registry.component<ChestInteractor, InterfaceInteractor<Chest>>();

    registry.component<LevelPlatform, BehaviourBase>().field("levelID", &LevelPlatform::levelID);
    registry.component<CoinLevelPlatform, LevelPlatform>().field("coins", &CoinLevelPlatform::coins);
}

} // namespace

void registerElementTypes(Registry& registry) {
    registry.component<LevelElement, BehaviourBase>().abstractType();
    registerCollectables(registry);
    registerMovedAndOpenedPieces(registry);
}

} // namespace Tessaro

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
    registry.component<ActionButton, LevelElement>();
    registry.component<LevelElementAdapter<ActionButton>, BehaviourBase>();
    registry.component<InterfaceInteractor<ActionButton>, LevelElementAdapter<ActionButton>>();
    registry.component<ActionButtonInteractor, InterfaceInteractor<ActionButton>>();
    registry.component<ActionButtonEffector, LevelElementAdapter<ActionButton>>();
}

void registerCollectableTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;
    registry.component<CollectableMeshEffector, LevelElementAdapter<Collectable>>();
    registry.component<CollectableParticleEffector, LevelElementAdapter<Collectable>>();

    registry.component<MagicCube, Collectable>();
    registry.component<LevelElementAdapter<MagicCube>, BehaviourBase>();
    registry.component<InterfaceInteractor<MagicCube>, LevelElementAdapter<MagicCube>>();
    registry.component<MagicCubeInteractor, InterfaceInteractor<MagicCube>>();
    registry.component<CollectionCounter, BehaviourBase>();
}

} // namespace

void registerPieceTypes(Platform::Serialization::TypeRegistry& registry) {
    registerActionButtonTypes(registry);
    registerCollectableTypes(registry);

    using namespace Game;
    registry.component<Tree, LevelElement>();
    registry.component<DestroyByTime, BehaviourBase>();
    registry.component<FootstepEffector, BehaviourBase>();
}

} // namespace Tessaro

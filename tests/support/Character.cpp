/*
 * Assembles a player character in code, so tests need no template file. It builds the object tree
 * with its colliders first, then the components on the root, and last the references between them.
 * The root is inactive all the while and is switched on just before the player is returned, so the
 * caller receives a character that is already wired up and live.
 */
#include "support/Character.h"

#include "audio/soundfx/SoundFXPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Renderer.h"
#include "player/GroundDetector.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/move/RigidbodyMoveController.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"

namespace TestSupport {

using namespace Platform;

Tessaro::Game::Player::PlayerController& buildCharacter(Scene& scene, glm::vec3 feet, const std::string& name) {
    SceneObject& root = scene.createObject(name);
    root.setActive(false); // every field set before any hook runs
    root.setTag("Player");
    // The root sits at mid-height. With feet at y 2 it stands at 2.5; the legs, centred 0.25 lower
    // and 0.5 tall, span 2.0 to 2.5, and the head 2.5 to 3.0. Changing a collider's height means
    // changing these offsets with it.
    root.transform().setPosition(feet + glm::vec3(0, 0.5f, 0));

    SceneObject& legs = root.createChild("Legs");
    legs.setTag("Player");
    legs.transform().setLocalPosition({0, -0.25f, 0});
    Collider& legsCollider = legs.addComponent<Collider>();
    legsCollider.setSize({0.8f, 0.5f, 0.8f});
    SceneObject& head = root.createChild("Head");
    head.setTag("Player");
    head.transform().setLocalPosition({0, 0.25f, 0});
    Collider& headCollider = head.addComponent<Collider>();
    headCollider.setSize({0.9f, 0.5f, 0.9f});
    root.createChild("Body").addComponent<MeshRenderer>().setColor({0.9f, 0.5f, 0.1f, 1});

    RigidBody& body = root.addComponent<RigidBody>();
    // Without this, contacts could turn the body and tip the legs away from the ground.
    body.setConstraints(RigidBodyConstraints::FreezeRotation);
    auto& mover = root.addComponent<Tessaro::Move::RigidbodyMoveController>();
    mover.rigidbody = body;
    auto& ground = root.addComponent<Tessaro::GroundDetector>();
    // The legs' underside is level with the feet, so this is the collider to measure the ground
    // from.
    ground.lowestCollider = legsCollider;
    mover.groundDetector = ground;
    auto& drag = root.addComponent<Tessaro::Input::GlobalDragHandler>();
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Walk", AnimatorControllerParameterType::Bool},
                              {"Jump", AnimatorControllerParameterType::Bool},
                              {"Speed", AnimatorControllerParameterType::Float}};
    controller->states = {{"Idle", nullptr, 1.0f}};
    // Must match the name of the one state listed above.
    controller->defaultState = "Idle";
    Animator& animator = root.addComponent<Animator>();
    animator.setController(controller);
    auto& sound = root.addComponent<Tessaro::Audio::SoundFX::SoundFXPlayer>();
    auto& physical = root.addComponent<Tessaro::PhysicalPresenceEnabler>();
    auto& graphical = root.addComponent<Tessaro::GraphicalPresenceEnabler>();
    auto& killed = root.addComponent<CountingEffector>();

    // Added last, because each reference below needs its component to exist already.
    auto& player = root.addComponent<Tessaro::Game::Player::PlayerController>();
    player.moveController = mover;
    player.groundDetector = ground;
    player.headCollider = headCollider;
    player.legsCollider = legsCollider;
    player.dragHandler = drag;
    player.animator = animator;
    player.killedEffector = killed;
    player.soundPlayer = sound;
    player.physicalPresenceEnabler = physical;
    player.graphicalPresenceEnabler = graphical;
    root.setActive(true);
    return player;
}

} // namespace TestSupport

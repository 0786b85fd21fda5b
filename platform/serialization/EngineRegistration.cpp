/*
 * Fills a type registry with the engine's own types: an operation on scene objects, the component
 * classes, and the enumerations with the texts that stand for their values. registerEngineTypes is
 * the way in; part way through it hands the registry to registerUserInterfaceTypes, and later to
 * registerAnimationAssetTypes. A component call names the class and then its direct base, and the
 * order of calls puts a base before the classes built on it. Neither function here keeps state of
 * its own, so the result is whatever the registry holds afterwards.
 */
#include "platform/serialization/EngineRegistration.h"

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/GroundShadow.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/store/LevelState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform {

namespace {

// Relies on the caller for Component, which Canvas, Graphic, UIControl and others below name as
// their base but which is not registered here.
void registerUserInterfaceTypes(Serialization::TypeRegistry& registry) {
    // The texts are plain literals, so renaming an enumerator in C++ leaves the registered text as
    // it was.
    registry.enumeration<CanvasRenderMode>(
        {{CanvasRenderMode::ScreenSpace, "ScreenSpace"}, {CanvasRenderMode::WorldSpace, "WorldSpace"}});
    registry.component<Canvas, Component>();
    registry.component<RectTransform, Component>();
    registry.component<CanvasGroup, Component>();

    // Graphic stands ahead of Panel and Text because both name it as their base.
    registry.component<Graphic, Component>();
    registry.component<Panel, Graphic>();
    // The middle entry is "Center", not "MiddleCenter" as the pattern of the other eight would
    // suggest.
    registry.enumeration<TextAlignment>({{TextAlignment::TopLeft, "TopLeft"},
                                         {TextAlignment::TopCenter, "TopCenter"},
                                         {TextAlignment::TopRight, "TopRight"},
                                         {TextAlignment::MiddleLeft, "MiddleLeft"},
                                         {TextAlignment::Center, "Center"},
                                         {TextAlignment::MiddleRight, "MiddleRight"},
                                         {TextAlignment::BottomLeft, "BottomLeft"},
                                         {TextAlignment::BottomCenter, "BottomCenter"},
                                         {TextAlignment::BottomRight, "BottomRight"}});
    registry.component<Text, Graphic>();

    // The four controls below name UIControl as their base, so it goes first.
    registry.component<UIControl, Component>();
    registry.component<Button, UIControl>();
    registry.component<Slider, UIControl>();
    registry.component<Toggle, UIControl>();
    registry.component<ScrollView, UIControl>();
}

} // namespace

void registerEngineTypes(Serialization::TypeRegistry& registry) {
    // Scene objects are no registered class of their own, so their operations are listed here.
    registry.sceneObject().operation("setActive", &SceneObject::setActive);

    // The one component call without a base: the chains of bases registered here all end at
    // Component.
    registry.component<Component>();
    registry.component<Transform, Component>();
    // Given as two enumerators and a naming function instead of a table, so the texts come from
    // Store::levelStateName.
    registry.enumeration<Store::LevelState>(Store::LevelState::Idle, Store::LevelState::Completed,
                                            &Store::levelStateName);

    // Single axes and the wider values are separate entries; a combination without an entry here
    // gets no text from this table.
    registry.enumeration<RigidBodyConstraints>({{RigidBodyConstraints::None, "None"},
                                                {RigidBodyConstraints::FreezePositionX, "FreezePositionX"},
                                                {RigidBodyConstraints::FreezePositionY, "FreezePositionY"},
                                                {RigidBodyConstraints::FreezePositionZ, "FreezePositionZ"},
                                                {RigidBodyConstraints::FreezeRotationX, "FreezeRotationX"},
                                                {RigidBodyConstraints::FreezeRotationY, "FreezeRotationY"},
                                                {RigidBodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                                                {RigidBodyConstraints::FreezePosition, "FreezePosition"},
                                                {RigidBodyConstraints::FreezeRotation, "FreezeRotation"},
                                                {RigidBodyConstraints::FreezeAll, "FreezeAll"}});
    registry.enumeration<PrimitiveMesh>({{PrimitiveMesh::Cube, "Cube"},
                                         {PrimitiveMesh::Sphere, "Sphere"},
                                         {PrimitiveMesh::Cylinder, "Cylinder"},
                                         {PrimitiveMesh::Plane, "Plane"},
                                         {PrimitiveMesh::Quad, "Quad"}});

    // CharacterController is registered under Collider, not directly under Component, so its chain
    // is CharacterController, Collider, Component.
    registry.component<Collider, Component>();
    registry.component<CharacterController, Collider>();
    registry.component<RigidBody, Component>();

    registry.component<Renderer, Component>();
    registry.component<MeshRenderer, Renderer>();
    registry.component<GroundShadow, Renderer>();
    registry.component<Camera, Component>();

    // Must stay below the registration of Component, to keep bases ahead of the classes that name
    // them.
    registerUserInterfaceTypes(registry);

    registry.component<Light, Component>();
    registry.component<Animator, Component>();
    registerAnimationAssetTypes(registry);
    registry.component<AudioSource, Component>();
    registry.component<ParticleSystem, Component>();
}

} // namespace Platform

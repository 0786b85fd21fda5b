#include "platform/serialization/EngineRegistration.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"
#include "platform/serialization/Codec.h"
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

void registerUserInterfaceTypes(Serialization::TypeRegistry& registry) {
    registry.component<Canvas, Component>()
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    registry.component<RectTransform, Component>()
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("size", &RectTransform::size)
        .field("offset", &RectTransform::offset);
    registry.component<CanvasGroup, Component>()
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .operation("setAlpha", &CanvasGroup::setAlpha)
        .operation("setInteractable", &CanvasGroup::setInteractable)
        .operation("setBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);

    registry.component<Graphic, Component>()
        .abstractType()
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
    registry.component<Panel, Graphic>();
    registry.enumeration<TextAlignment>({{TextAlignment::TopLeft, "TopLeft"},
                                         {TextAlignment::TopCenter, "TopCenter"},
                                         {TextAlignment::TopRight, "TopRight"},
                                         {TextAlignment::MiddleLeft, "MiddleLeft"},
                                         {TextAlignment::Center, "Center"},
                                         {TextAlignment::MiddleRight, "MiddleRight"},
                                         {TextAlignment::BottomLeft, "BottomLeft"},
                                         {TextAlignment::BottomCenter, "BottomCenter"},
                                         {TextAlignment::BottomRight, "BottomRight"}});
    registry.component<Text, Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .operation("setText", &Text::setText);

    registry.component<UIControl, Component>()
        .abstractType()
        .field("interactable", &UIControl::interactable)
        .operation("setInteractable", &UIControl::setInteractable);
    registry.component<Button, UIControl>().field("onClick", &Button::onClick);
    registry.component<Slider, UIControl>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .operation("setValue", &Slider::setValue)
        .operation("setNormalizedValue", &Slider::setNormalizedValue);
    registry.component<Toggle, UIControl>()
        .field("isOn", &Toggle::isOn)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("graphic", &Toggle::graphic)
        .operation("setIsOn", &Toggle::setIsOn)
        .operation("toggle", &Toggle::toggle);
    registry.component<ScrollView, UIControl>()
        .field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .operation("setHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
        .operation("setVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition)
        .operation("stopMovement", &ScrollView::stopMovement);
}

} // namespace

void registerEngineTypes(Serialization::TypeRegistry& registry) {
    using Serialization::TypeRegistry;

    registry.sceneObject().operation("setActive", &SceneObject::setActive);

    registry.component<Component>()
        .abstractType()
        .property("enabled", &Component::enabled, &Component::setEnabled)
        .operation("setEnabled", &Component::setEnabled);
    registry.component<Transform, Component>().abstractType();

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

    registry.component<Collider, Component>()
        .property("center", &Collider::center, &Collider::setCenter)
        .property("size", &Collider::size, &Collider::setSize)
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    registry.component<CharacterController, Collider>();

    registry.component<RigidBody, Component>()
        .property("mass", &RigidBody::mass, &RigidBody::setMass)
        .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
        .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
        .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
        .property("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
        .operation("setKinematic", &RigidBody::setKinematic)
        .operation("setUseGravity", &RigidBody::setUseGravity);

    registry.component<Renderer, Component>().abstractType();
    registry.component<MeshRenderer, Renderer>()
        .property("mesh", &MeshRenderer::mesh, &MeshRenderer::setMesh)
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor);

    registry.component<Camera, Component>()
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("viewport", &Camera::viewport)
        .field("eventMask", &Camera::eventMask)
        .field("backgroundColor", &Camera::backgroundColor);

    registerUserInterfaceTypes(registry);

    registry.component<Light, Component>()
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows);

    registry.component<Animator, Component>()
        .property("controller", &Animator::controllerPath, &Animator::setControllerPath)
        .operation("play", &Animator::play)
        .operation("setTrigger", &Animator::setTrigger)
        .operation("resetTrigger", &Animator::resetTrigger);

    registry.component<AudioSource, Component>()
        .property("clip", &AudioSource::clipName, &AudioSource::setClipName)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("playOnEnable", &AudioSource::playOnEnable, &AudioSource::setPlayOnEnable)
        .property("mixerGroup", &AudioSource::mixerGroup, &AudioSource::setMixerGroup)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("pause", &AudioSource::pause)
        .operation("unpause", &AudioSource::unpause);

    registry.component<ParticleSystem, Component>()
        .field("duration", &ParticleSystem::duration)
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

} // namespace Platform

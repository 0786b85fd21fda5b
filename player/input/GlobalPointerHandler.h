#pragma once

#include "platform/Event.h"
#include "platform/input/PointerEventData.h"
#include "platform/serialization/Describe.h"
#include "player/input/GlobalInputTrigger.h"
#include "scripting/eventmodule/AbstractEventModule.h"

#include <optional>

namespace Tessaro::Input {

// An event module on one of the global trigger's events, filtering by how far the pointer went on
// the trigger plane between press and now.
class GlobalPointerHandler : public EventModule::AbstractEventModule {
public:
    std::optional<Platform::PointerEventData> eventData;

    static void describe(Platform::Serialization::TypeBuilder<GlobalPointerHandler>& type);

    // The data of the last accepted event; nullptr before one.
    const Platform::PointerEventData* getEventData() const { return eventData ? &*eventData : nullptr; }
    static float worldDistance(const Platform::PointerEventData& data);

protected:
    virtual GlobalInputTrigger::PointerEvent& sourceOf(GlobalInputTrigger& trigger) = 0;
    virtual bool accepts(float distance) const = 0;

    // Subscribes when it starts (creating the trigger if need be); unsubscribes at destruction
    // only while the trigger still exists, so a shutdown never recreates it.
    void onStart() override;
    void handle(const Platform::PointerEventData& data);

private:
    Platform::Connection listener_;
};

// Fires on every drag move once the pointer is at least deltaThreshold from the press point.
class GlobalDragHandler : public GlobalPointerHandler {
public:
    float deltaThreshold = 1.0f;

    static void describe(Platform::Serialization::TypeBuilder<GlobalDragHandler>& type);

    void onGlobalDrag(const Platform::PointerEventData& data) { handle(data); }

protected:
    GlobalInputTrigger::PointerEvent& sourceOf(GlobalInputTrigger& trigger) override { return trigger.OnGlobalDrag(); }
    bool accepts(float distance) const override { return distance >= deltaThreshold; }
};

// Fires on a click whose press and release are at most maxDelta apart.
class GlobalClickHandler : public GlobalPointerHandler {
public:
    float maxDelta = 1.0f;

    static void describe(Platform::Serialization::TypeBuilder<GlobalClickHandler>& type);

    void onGlobalPointerClick(const Platform::PointerEventData& data) { handle(data); }

protected:
    GlobalInputTrigger::PointerEvent& sourceOf(GlobalInputTrigger& trigger) override { return trigger.OnGlobalClick(); }
    bool accepts(float distance) const override { return distance <= maxDelta; }
};

} // namespace Tessaro::Input

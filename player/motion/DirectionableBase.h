/*
 * Holds the change event for settable directions; a subclass stores the direction and must invoke
 * the event itself.
 */
#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "player/motion/IDirectionable.h"

#include <memory>

namespace Tessaro::Move {

// The event side shared by the settable directions.
class DirectionableBase : public BehaviourBase, public virtual IDirectionable {
public:
    // May be null, so reach it through OnDirectionChanged, which creates it when needed.
    std::unique_ptr<Platform::SceneEvent<>> onDirectionChanged;

    static void describe(Platform::Serialization::TypeBuilder<DirectionableBase>& type);

    Platform::SceneEvent<>& OnDirectionChanged() override { return Platform::createdOnFirstUse(onDirectionChanged); }
};

} // namespace Tessaro::Move

/*
 * Turns list entries into delayed calls on other effects. doPlayEffect first tries to settle on a
 * single entry, by priority, at random or because the list holds just one; otherwise it schedules
 * the whole list, sorted first if asked. Either way each start goes through playAfter, which hands
 * it to EngineTools with its delay. A position is not stored here but passed straight on to the
 * entries, so it has to be given before playing.
 */
#include "scripting/effects/EffectSystem.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::Effects {

void EffectSystem::EffectInformation::describe(Platform::Serialization::TypeBuilder<EffectInformation>& type) {
    type.field("priority", &EffectInformation::priority)
        .field("delay", &EffectInformation::delay)
        .field("effect", &EffectInformation::effect);
}

void EffectSystem::describe(Platform::Serialization::TypeBuilder<EffectSystem>& type) {
    type.field("playOnlyHighestPriority", &EffectSystem::playOnlyHighestPriority)
        .field("playRandomEffect", &EffectSystem::playRandomEffect)
        .field("playAfterPreviousFinished", &EffectSystem::playAfterPreviousFinished)
        .field("ascending", &EffectSystem::ascending)
        .field("descending", &EffectSystem::descending)
        .field("effects", &EffectSystem::effects);
}

namespace {
float durationOf(const EffectSystem::EffectInformation& entry) {
    return entry.effect->getDuration();
}
} // namespace

// The callback holds its own reference to the effect rather than to the entry, since the list may
// change before the delay is over.
void EffectSystem::playAfter(const EffectInformation& entry, float delay) {
    Platform::Ref<Tessaro::Effects::Effect> target = entry.effect;
    Varnel::Engine::EngineTools::executeAfter(
        *this, [target] { target->play(); }, delay);
}

void EffectSystem::doPlayEffect() {
    // Stays null when no single entry is chosen, which leads on to the whole list. The priority
    // switch wins over the random one.
    const EffectInformation* single = nullptr;
    if (playOnlyHighestPriority) {
        for (const EffectInformation& entry : effects) {
            // Priorities 2, 5, 5 pick the second entry, because an equal one does not replace it.
            if (!single || entry.priority > single->priority) { // the earliest of equals wins
                single = &entry;
            }
        }
        if (!single) {
            return;
        }
    } else if (playRandomEffect) {
        if (effects.empty()) {
            return;
        }
        const double r = Varnel::Tools::CommonTools::random().nextDouble();
        // The cast cuts off the fraction: with 4 entries, 0.6 gives 2.4 and so index 2. The index
        // stays in range as long as r is at least 0 and below 1.
        single = &effects[static_cast<std::size_t>(r * static_cast<double>(effects.size()))];
    } else if (effects.size() == 1) {
        single = &effects.front();
    }
    if (single) {
        playAfter(*single, single->delay);
        return;
    }
    if (effects.empty()) {
        return;
    }

    // Sorted in place, so the order holds for later plays too.
    if (ascending) {
        // Stable, so entries of equal priority keep their list order. If both sort flags are set,
        // ascending wins.
        std::stable_sort(effects.begin(), effects.end(), [](const EffectInformation& a, const EffectInformation& b) {
            return a.priority < b.priority;
        });
    } else if (descending) {
        std::stable_sort(effects.begin(), effects.end(), [](const EffectInformation& a, const EffectInformation& b) {
            return a.priority > b.priority;
        });
    }
    // The delays are all counted from this call; copied first, since a member may change the list.
    const std::vector<EffectInformation> entries = effects;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && playAfterPreviousFinished) {
            playAfter(entries[i], durationOf(entries[i - 1]) + entries[i - 1].delay);
        } else {
            playAfter(entries[i], entries[i].delay);
        }
    }
}

float EffectSystem::getDuration() {
    float total = 0.0f;
    for (const EffectInformation& entry : effects) {
        const float span = entry.delay + durationOf(entry);
        // Without chaining the entries overlap and the latest end counts: delay 1 with duration 2
        // against delay 0 with duration 2.5 gives 3.
        total = playAfterPreviousFinished ? total + span : std::max(total, span);
    }
    return total;
}

void EffectSystem::setEffectPosition(const glm::vec3& position) {
    for (const EffectInformation& entry : effects) {
        // Entries that take no position are skipped. A nested EffectSystem passes it on to its own
        // entries.
        if (auto* positioned = dynamic_cast<IPositionedEffect*>(entry.effect.get())) {
            positioned->setEffectPosition(position);
        }
    }
}

} // namespace Tessaro::Effects

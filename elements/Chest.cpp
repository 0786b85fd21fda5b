/*
 * Runs a chest from opening to loot: open plays the effect and starts a routine that waits for its
 * duration, then instantiateLoot draws for each entry and starts one delayed drop routine per
 * piece. The receiver travels through these waits as a Ref, which is checked again after each one,
 * because the object may be gone by then.
 */
#include "elements/Chest.h"

#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void Chest::ChestItem::describe(Platform::Serialization::TypeBuilder<ChestItem>& type) {
    type.field("probaility", &ChestItem::probaility)
        .field("count", &ChestItem::count)
        .field("lootTemplate", &ChestItem::lootTemplate);
}

void Chest::describe(Platform::Serialization::TypeBuilder<Chest>& type) {
    type.field("items", &Chest::items)
        .field("chestOpenEffect", &Chest::chestOpenEffect)
        .field("chestCloseEffect", &Chest::chestCloseEffect)
        .field("opened", &Chest::opened)
        .operation("close", &Chest::close);
}

void Chest::open(Platform::Transform& receiverTransform) {
    if (opened) {
        return;
    }
    // Set before the effect plays, so another contact during the opening returns early and cannot
    // schedule the loot twice.
    opened = true;
    if (Effects::Effect* effect = chestOpenEffect.get()) {
        effect->play();
        startRoutine(lootAfterOpening(Platform::Ref<Platform::Transform>(&receiverTransform), effect->getDuration()));
    }
}

void Chest::close() {
    if (!opened) {
        return;
    }
    // A closed chest can be opened again and then draws anew. Drops already scheduled keep
    // running.
    opened = false;
    if (Effects::Effect* effect = chestCloseEffect.get()) {
        effect->play();
    }
}

void Chest::instantiateLoot(Platform::Transform& receiverTransform) {
    const Platform::Ref<Platform::Transform> receiver(&receiverTransform);
    // Seconds taken up by earlier winning entries. With winners of count 2 and 3, the pieces drop
    // at 0 and 1, then at 2, 3 and 4 seconds; a losing entry takes no time.
    float scheduled = 0.0f;
    for (const ChestItem& item : getChestItems()) {
        const float draw = Varnel::Tools::CommonTools::random().nextFloat();
        // Written as a negated comparison so that a NaN chance also drops nothing.
        if (!(item.probaility >= draw)) {
            continue;
        }
        if (item.lootTemplate.empty()) {
            Platform::Log::warn("{}: a chest entry has no loot template; nothing dropped", sceneObject().name());
        } else {
            for (int i = 0; i < item.count; ++i) {
                startRoutine(drop(item.lootTemplate, receiver, static_cast<float>(i) + scheduled));
            }
        }
        // A negative count adds no time, so later drops never move forward. An entry without a
        // template still takes up its seconds.
        scheduled += static_cast<float>(std::max(item.count, 0));
    }
}

Platform::Routine Chest::lootAfterOpening(Platform::Ref<Platform::Transform> receiver, float delay) {
    if (delay > 0.0f) {
        co_await Platform::Wait::seconds(delay);
    }
    if (Platform::Transform* transform = receiver.get()) {
        instantiateLoot(*transform);
    }
}

// The path is taken by value because the routine outlives the loop, and the entry may change
// during the wait.
Platform::Routine Chest::drop(std::string lootTemplate, Platform::Ref<Platform::Transform> receiver, float delay) {
    if (delay > 0.0f) {
        co_await Platform::Wait::seconds(delay);
    }
    // The loot lands where the receiver is now; a receiver that is gone takes no more loot.
    Platform::Transform* transform = receiver.get();
    if (!transform) {
        co_return;
    }
    Platform::SceneObject& copy = Platform::engine().resources().instantiate(lootTemplate, sceneObject().scene());
    copy.transform().setPosition(transform->position());
}

} // namespace Tessaro::Game

/*
 * Turns the running level into a text key, one sorted line per score, balance, solid or trigger
 * box and game piece, so that two ways to the same state give the same text. update() first
 * gathers plain numbers and a few game lines and builds the text only when these differ from its
 * last reading. hintKey() adds the running routines to the key that update() last built, so
 * update() has to come first. Balances are written as differences from what
 * LevelStartBalances::remember() noted, and solverKeyChanges() relies on the sorted order of the
 * keys it compares.
 */
#include "app/SolverState.h"

#include "elements/ActionButton.h"
#include "elements/Chest.h"
#include "elements/Collectable.h"
#include "flow/GameController.h"
#include "platform/TypeName.h"
#include "platform/physics/Collider.h"
#include "platform/store/LevelState.h"
#include "platform/store/Saves.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

namespace Tessaro::App {

namespace {

// Hundredths of a block: runs end flush on faces at multiples of 0.05, while two ways to the same
// place differ by rounding noise only.
glm::ivec3 hundredths(const glm::vec3& p) {
    // Rounding rather than cutting off keeps noise out of the key: 0.65 and 0.6499999 both give
    // 65, where a plain cast could give 65 and 64.
    return {static_cast<int>(std::lround(p.x * 100.0f)), static_cast<int>(std::lround(p.y * 100.0f)),
            static_cast<int>(std::lround(p.z * 100.0f))};
}

std::string text(const glm::ivec3& p) {
    return fmt::format("{},{},{}", p.x, p.y, p.z);
}

// Null when no saves are current; the callers then leave the balances out.
Platform::Store::ProgressStore* store() {
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    return saves ? &saves->progress() : nullptr;
}

double tempScore(const Platform::Store::Score* score) {
    return score ? score->tempScore() : 0.0;
}

// The level's state, its scores and the store's balances: a few lines, made afresh every time.
std::vector<std::string> gameLines(const LevelStartBalances& start) {
    std::vector<std::string> lines;
    Game::GameController& controller = Game::GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    lines.push_back("level " + (level ? std::string(Platform::Store::levelStateName(level->state())) : "none"));
    lines.push_back(fmt::format("score coins {}", tempScore(controller.getLevelCoinScore())));
    lines.push_back(fmt::format("score cubes {}", tempScore(controller.getLevelMagicCubeScore())));
    if (const Platform::Store::ProgressStore* progress = store()) {
        // The change since the level's start, so the key does not depend on what the saves held
        // before: 120 then and 123 now gives 3. An id that was not remembered counts from 0.
        auto change = [&](const std::string& id) {
            const auto at = start.balances.find(id);
            return progress->balance(id) - (at == start.balances.end() ? 0 : at->second);
        };
        for (const auto& currency : progress->currencies()) {
            const std::string& id = currency->identifier();
            lines.push_back(fmt::format("balance {} {}", id, change(id)));
        }
        for (const auto& good : progress->goods()) {
            const std::string& id = good->identifier();
            // Equipment is written only where it differs from the start, for the same reason as
            // the balances.
            const bool was = start.equipped.contains(id);
            const bool is = progress->isEquipped(id);
            lines.push_back(
                fmt::format("balance {} {}{}", id, change(id), was == is ? "" : (is ? " equipped" : " unequipped")));
        }
    }
    return lines;
}

// The newline that ends a key adds no empty last line, and an empty key gives an empty list.
std::vector<std::string> lines(const std::string& key) {
    std::vector<std::string> result;
    std::istringstream in(key);
    for (std::string line; std::getline(in, line);) {
        result.push_back(std::move(line));
    }
    return result;
}

} // namespace

// Clears before looking for the store, so without saves nothing of an earlier call stays behind.
void LevelStartBalances::remember() {
    balances.clear();
    equipped.clear();
    const Platform::Store::ProgressStore* progress = store();
    if (!progress) {
        return;
    }
    for (const auto& currency : progress->currencies()) {
        balances[currency->identifier()] = progress->balance(currency->identifier());
    }
    for (const auto& good : progress->goods()) {
        balances[good->identifier()] = progress->balance(good->identifier());
        if (progress->isEquipped(good->identifier())) {
            equipped.insert(good->identifier());
        }
    }
}

// One component as a single reading saw it. The pointer is borrowed, so items live no longer than
// the update() that read them; only the numbers and the text are kept.
struct SolverState::Item {
    Kind kind;
    const Platform::Component* component;
    glm::ivec3 first; // a collider's lowest corner; a piece's position
    glm::ivec3 last;  // a collider's highest corner
    bool flag;        // trigger, collected, open, pressed

    // Ten values for every item, whatever its kind, so equal lists mean equal items in the same
    // order. Slot and generation are compared but not written into the text, so update() can
    // report a change while the key reads the same.
    void addNumbers(std::vector<std::int64_t>& numbers) const {
        numbers.insert(numbers.end(), {static_cast<std::int64_t>(kind), component->slot(), component->generation(),
                                       first.x, first.y, first.z, last.x, last.y, last.z, flag});
    }
    std::string line() const {
        const std::string& name = component->sceneObject().name();
        switch (kind) {
        case Kind::Other:
            break;
        case Kind::Collider:
            return fmt::format("collider {} {} {} {}", name, flag ? "trigger" : "solid", text(first), text(last));
        case Kind::Collectable:
            return fmt::format("collectable {} @{}{}", name, text(first), flag ? " collected" : "");
        case Kind::Chest:
            return fmt::format("chest {} @{}{}", name, text(first), flag ? " open" : "");
        case Kind::Button:
            return fmt::format("button {} @{}{}", name, text(first), flag ? " pressed" : "");
        }
        // Reached only for Kind::Other, which read() never turns into an item.
        return {};
    }
};

// The casts run once per concrete type and the answer is kept in kinds_, because read() asks for
// every component at every reading. A type that fits none of them stays Other; the first cast that
// fits decides.
SolverState::Kind SolverState::kindOf(const Platform::Component& component) {
    const auto [entry, added] = kinds_.try_emplace(std::type_index(typeid(component)), Kind::Other);
    if (added) {
        if (dynamic_cast<const Platform::Collider*>(&component)) {
            entry->second = Kind::Collider;
        } else if (dynamic_cast<const Game::Collectable*>(&component)) {
            entry->second = Kind::Collectable;
        } else if (dynamic_cast<const Game::Chest*>(&component)) {
            entry->second = Kind::Chest;
        } else if (dynamic_cast<const Game::ActionButton*>(&component)) {
            entry->second = Kind::Button;
        }
    }
    return entry->second;
}

void SolverState::read(std::vector<Item>& items, std::vector<std::int64_t>& numbers) {
    // One walk over the level, one look at each component: this runs every frame the solver watches.
    engine_.forEachObject([&](Platform::SceneObject& object) {
        // Matters to colliders only: one that is disabled or on an inactive object is left out,
        // while a piece the walk meets is recorded either way, with its flag.
        const bool active = object.activeInHierarchy();
        for (const Platform::Component* component : object.getComponents<Platform::Component>()) {
            const Kind kind = kindOf(*component);
            auto addPiece = [&](bool flag) {
                items.push_back({kind, component, hundredths(component->transform().position()), {}, flag});
            };
            switch (kind) {
            case Kind::Other:
                break;
            case Kind::Collider:
                // The static cast rests on kindOf() having matched this very type as a Collider.
                if (const auto* collider = static_cast<const Platform::Collider*>(component);
                    active && collider->enabled()) {
                    const Platform::Bounds box = collider->bounds();
                    items.push_back(
                        {kind, collider, hundredths(box.min()), hundredths(box.max()), collider->isTrigger()});
                }
                break;
            case Kind::Collectable:
                addPiece(dynamic_cast<const Game::Collectable&>(*component).Collected());
                break;
            case Kind::Chest:
                addPiece(dynamic_cast<const Game::Chest&>(*component).Open());
                break;
            case Kind::Button:
                addPiece(dynamic_cast<const Game::ActionButton&>(*component).Pressed());
                break;
            }
        }
    });
    for (const Item& item : items) {
        item.addNumbers(numbers);
    }
}

// Returns whether anything differs from the last reading; when nothing does, the key stays as it
// was and no item text is made.
bool SolverState::update() {
    std::vector<std::string> lines = gameLines(engine_.service<LevelStartBalances>());
    std::vector<Item> items;
    std::vector<std::int64_t> numbers;
    read(items, numbers);
    // Without read_, a first reading could pass for unchanged and leave the key unbuilt.
    if (read_ && numbers == numbers_ && lines == gameLines_) {
        return false;
    }
    read_ = true;
    numbers_ = std::move(numbers);
    // Copied, not moved: the item lines are appended to this list next, and gameLines_ must hold
    // the game lines alone to compare equal next time.
    gameLines_ = lines;
    for (const Item& item : items) {
        lines.push_back(item.line());
    }
    // Makes the key independent of the order in which the walk meets the objects. Equal lines
    // stay, one for each item.
    std::sort(lines.begin(), lines.end());
    key_.clear();
    for (const std::string& line : lines) {
        key_ += line;
        key_ += '\n';
    }
    return true;
}

std::string SolverState::hintKey(float frameSeconds) const {
    const double now = engine_.time().time();
    // Times are counted in frames relative to now, so the same phase reached at another moment
    // gives the same text. At 1/60 s frames, with now at 2.0, a start at 1.5 gives 30 and a wake
    // at 2.25 gives 15. frameSeconds must be above zero.
    auto frames = [&](double seconds) { return std::lround(seconds / frameSeconds); };
    std::vector<std::string> routines;
    engine_.scheduler().forEachRunning([&](const Platform::RoutineRecord& routine) {
        // A routine whose owner comes back null has no name to write and is left out.
        const Platform::Component* owner = routine.owner.get();
        if (!owner) {
            return;
        }
        std::string line = fmt::format("routine {} {} started {}", owner->sceneObject().name(),
                                       Platform::TypeName::brief(typeid(*owner)), frames(now - routine.startTime));
        if (routine.wait == Platform::WaitKind::Seconds) {
            line += fmt::format(" wakes {}", frames(routine.wakeTime - now));
        }
        routines.push_back(std::move(line));
    });
    // Sorted among themselves and put after the state's lines, so the whole is not in sorted order
    // and does not suit solverKeyChanges().
    std::sort(routines.begin(), routines.end());
    std::string key = key_;
    for (const std::string& line : routines) {
        key += line;
        key += '\n';
    }
    return key;
}

// Both keys must come from update(), since set_difference needs sorted input. A piece being
// collected shows as its old line with '-' and its new line with '+', all '-' lines coming first.
// Repeated lines are counted: two before and one after give one '-'. Equal keys give an empty
// string.
std::string solverKeyChanges(const std::string& before, const std::string& after) {
    const std::vector<std::string> was = lines(before);
    const std::vector<std::string> is = lines(after);
    std::vector<std::string> gone;
    std::vector<std::string> came;
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(came));
    std::string changes;
    for (const auto& [sign, list] : {std::pair{'-', &gone}, std::pair{'+', &came}}) {
        for (const std::string& line : *list) {
            changes += sign + line + '\n';
        }
    }
    return changes;
}

} // namespace Tessaro::App

#pragma once

#include "platform/Engine.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Tessaro::App {

// What tells two moments of a level apart for the solver: what the level does next depends on it,
// and nothing else is in it. As text, one line per item, sorted, so the order in which pieces were
// made or visited never matters:
// - the level's state and the scores of the level under way (coins, magic cubes);
// - the store's balances and equipped goods (keys, ammunition), as their change since the level
//   started (LevelStartBalances): a player's wallet holds coins of earlier levels, while the solver
//   plays fresh saves, and the two must read the same key;
// - every collider that takes part in the physics (active and enabled): its object's name, solid or
//   trigger, and its world box in hundredths of a block; that holds the character, every box and
//   platform wherever it moved, and every gate or door opened or shut;
// - the state of each piece that keeps one: a collectable collected, a chest opened, a button
//   pressed. A piece with a state of its own adds it here.
// What does not matter is left out: the time taken, where the character faces, the camera,
// animations, particles and sounds, and what a collected piece does afterwards (its collider stays
// as it was; only its looks go). Timer phases are not read here but by the solver, from what an idle
// level goes on to do.
//
// Read every frame while the solver watches a level, so the text of the pieces is only made again
// when the numbers behind it changed.
// The store's balances and equipped goods when the current level was loaded, kept as an engine
// service (engine.service<LevelStartBalances>()); nothing remembered stands for zero balances and
// nothing equipped.
struct LevelStartBalances {
    std::map<std::string, int> balances;
    std::set<std::string> equipped;
    // Reads them from the open saves (none: forgets them).
    void remember();
};

class SolverState {
public:
    explicit SolverState(Platform::Engine& engine) : engine_(engine) {}

    // Reads the level; true when the key differs from the one read before (always the first time).
    bool update();
    const std::string& key() const { return key_; }
    // The key as the hint table holds it: key() and, for every routine under way (the timers of
    // timed bridges and doors, a ground enemy's rising and sinking, a projectile's life), a line
    // with its piece and how many frames ago it started and, waiting out seconds, how many frames
    // it has left; frames of frameSeconds. A level at rest runs no routine, so there it is key().
    std::string hintKey(float frameSeconds = 1.0f / 60.0f) const;

private:
    struct Item;
    enum class Kind { Other, Collider, Collectable, Chest, Button };
    void read(std::vector<Item>& items, std::vector<std::int64_t>& numbers);
    // What a component is to the key, asked once per class: a cast for every component every frame
    // would cost more than the frame.
    Kind kindOf(const Platform::Component& component);

    Platform::Engine& engine_;
    std::unordered_map<std::type_index, Kind> kinds_;
    std::vector<std::int64_t> numbers_;
    std::vector<std::string> gameLines_;
    std::string key_;
    bool read_ = false;
};

// What went from one key to the next and what came, a line each: "-" or "+" and the key's line,
// the lines that went first. Both keys as update() makes them (sorted).
std::string solverKeyChanges(const std::string& before, const std::string& after);

} // namespace Tessaro::App

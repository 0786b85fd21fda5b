#pragma once

#include <memory>
#include <string>

namespace Tessaro::Game {

// What the hint says from the moment it was asked.
struct Hint {
    enum class Kind {
        Move,        // the next move of a shortest way to the finish
        DeadEnd,     // the level can no longer be finished from here
        Unknown,     // a state the level's table does not hold (a timer's phase no way to the finish passed)
        Unavailable, // the level has no hints, or its table is stale
    };
    Kind kind = Kind::Unavailable;
    // A drag ("+X", "-X", "+Z", "-Z") or a wait ("W0.5"), with Move.
    std::string move;
    // Moves to the finish, this one included, with Move.
    int distance = 0;
};

// The level's hints, as the front end provides them (the game has no model of the rules of its own:
// the solver's table knows every state). Reached through the engine: engine.service<HintServiceSlot>().
class IHintService {
public:
    virtual ~IHintService() = default;
    // The level is under way and the character stands ready for a drag.
    virtual bool hintOffered() = 0;
    virtual Hint nextHint() = 0;
};

// Empty where nothing provides hints (tests of the game alone, tools): the hint is then not offered.
struct HintServiceSlot {
    std::unique_ptr<IHintService> service;
};

} // namespace Tessaro::Game

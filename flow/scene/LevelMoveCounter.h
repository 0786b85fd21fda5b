#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/store/Level.h"

namespace Tessaro::Game {

// The moves a player used in this level scene, against the level's par. A move is a drag that set
// the character running while the level was under way; waits cost nothing, so a player who waits
// where the shortest solution waits is in par all the same. The count lives with the scene: it
// starts from nothing at every load (a restart, or an undo that reloads and replays the drags).
class LevelMoveCounter : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<LevelMoveCounter>& type);

    // The counter of the scene loaded last, or nullptr (a scene that is no level has none).
    static LevelMoveCounter* current();
    // Where a drag sets the character running, in the window and headless alike.
    static void countRun();
    // Before the store commits a completion: the level's par mark is set from this scene's count,
    // so it is written in the same transaction as the completion. Without a counter it is 0.
    static void scoreCompletion(Platform::Store::Level& level);

    // The length of the level's shortest solution, waits counted as moves; 0 while it has none.
    int getPar() const { return par_; }
    // Below 0 raises ArgumentException (in a scene file, an error naming the file and the field).
    void setPar(int par);
    bool hasPar() const { return par_ > 0; }
    int movesUsed() const { return moves_; }
    bool isInPar() const { return hasPar() && moves_ <= par_; }

protected:
    void onCreate() override;

private:
    static inline Platform::Ref<LevelMoveCounter> INSTANCE;
    int par_ = 0;
    int moves_ = 0;
};

} // namespace Tessaro::Game

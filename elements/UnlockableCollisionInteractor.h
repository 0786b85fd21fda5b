#pragma once

#include "elements/ILevelElement.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace Tessaro::Game {

// Makes an unlock attempt on every touch of its piece, by anything. One touch is one attempt: a
// toucher that meets the piece with several colliders in the same physics step (the character's
// legs and head) makes a single attempt, so a locked cannon fires and spends once per bump.
class UnlockableCollisionInteractor : public LevelElementAdapter<ILevelElement> {
protected:
    void onStart() override;
    void onContactBegin(const Platform::Collision& collision) override;

private:
    std::uint64_t step_ = 0;
    std::vector<Platform::Ref<Platform::Object>> touchersThisStep_;
};

} // namespace Tessaro::Game

#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <string>

namespace Tessaro::UI {

// What a platform of the map shows about its level: the number, a padlock while it is locked, a
// mark once it is completed and a par mark beside it once it was ever completed within its par, or
// "coming soon" for a level whose scene is not made yet (its records are shown by score presenters)
// (such a platform carries no level platform, so a tap never loads).
class LevelPlatformCard : public BehaviourBase {
public:
    std::string levelID;
    Platform::Ref<Platform::Text> numberText;
    Platform::Ref<Platform::SceneObject> padlock;
    Platform::Ref<Platform::SceneObject> completedMark;
    Platform::Ref<Platform::SceneObject> parMark;
    Platform::Ref<Platform::SceneObject> comingSoon;

    static void describe(Platform::Serialization::TypeBuilder<LevelPlatformCard>& type);

protected:
    void onStart() override;
};

} // namespace Tessaro::UI

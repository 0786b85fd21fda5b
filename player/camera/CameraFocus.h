#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "player/camera/CameraFitter.h"

#include <glm/glm.hpp>

#include <optional>

namespace Tessaro::Camera {

// The point a level's camera rig follows. While the whole camera area is in view it stays at the
// area's centre, so the view holds still; in an area larger than the view it moves from the centre
// only as far as keeps the character margin units inside the view's window, and never so far that
// the window leaves the area, so as much of the level as can stay in view does. Without a fitted
// view it is wherever the character is, as if the rig followed the character itself.
class CameraFocus : public BehaviourBase {
public:
    Platform::Ref<CameraFitter> fitter;
    float margin = 2.0f;

    static void describe(Platform::Serialization::TypeBuilder<CameraFocus>& type);

    // Where the focus goes for a framing and the character's position (none without a character).
    static glm::vec3 focusFor(const CameraFitter::Framing& framing, const std::optional<glm::vec3>& character,
                              float margin);

protected:
    // The rigs that follow the focus start on it, so a level opens without a glide.
    void onStart() override;
    void onFrame() override;

private:
    void follow();
    // The character switched on last, kept until it is gone (a respawn brings the next one); taken
    // from the characters' own register, so no frame searches a large level for it.
    Platform::Transform* character();

    Platform::Ref<Platform::Transform> character_;
};

} // namespace Tessaro::Camera

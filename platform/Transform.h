#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace Platform {

// Position, rotation and scale of a scene object relative to its parent. Every object has exactly
// one, as its first component. Angles are in degrees; Euler angles apply roll (Z), then pitch (X),
// then yaw (Y), and a positive yaw turns +Z towards +X.
class Transform final : public Component {
public:
    static void describe(Serialization::TypeBuilder<Transform>& type);

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& position);
    void setLocalRotation(const glm::quat& rotation);
    void setLocalScale(const glm::vec3& scale);
    glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& position);
    void setRotation(const glm::quat& rotation);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    // Points carry position, rotation and scale; directions only rotation; vectors rotation and scale.
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
    glm::vec3 transformVector(const glm::vec3& local) const;

    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& child(std::size_t index) const;
    Transform& root() const;
    bool isChildOf(const Transform& ancestor) const;

    // Bumped whenever the world placement of this transform changes, its parent's included.
    std::uint64_t version() const { return version_; }

    // Something that indexes world placements (the physics' box index, the renderers' index) watches
    // the transforms it holds: every change of a watched transform's world placement is reported with
    // the tag given here, so thousands of unmoved objects are never polled. Up to two watchers per
    // transform; addWatcher answers false when both places are taken (the caller then polls versions).
    class Watcher {
    public:
        virtual void transformMoved(std::uint32_t tag) = 0;

    protected:
        ~Watcher() = default;
    };
    static constexpr int MaxWatchers = 2;
    bool addWatcher(Watcher& watcher, std::uint32_t tag);
    void removeWatcher(const Watcher& watcher);
    // The tag the watcher watches this transform with; nothing when it does not.
    std::optional<std::uint32_t> watchTag(const Watcher& watcher) const;
    bool hasWatcherRoom() const;

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& rotation);

private:
    friend class SceneObject;
    void markDirty();
    void markDirtyTree();
    void moved() {
        for (const Watch& watch : watches_) {
            if (watch.watcher) {
                watch.watcher->transformMoved(watch.tag);
            }
        }
    }
    struct Watch {
        Watcher* watcher = nullptr;
        std::uint32_t tag = 0;
    };

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    std::array<Watch, MaxWatchers> watches_{};
};

} // namespace Platform

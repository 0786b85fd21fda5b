/*
 * Walks a transform hierarchy in both directions. Upwards it hands out a range that follows parent
 * pointers during iteration; downwards it collects the children into a vector before returning.
 */
#include "library/engine/TransformExtension.h"

namespace Varnel::Engine {

ParentRange TransformExtension::getParentsAsEnumerable(Platform::Transform& transform, bool includeSelf) {
    // When a root excludes itself, the first pointer is null, which equals end(), so the range is
    // empty.
    return ParentRange(includeSelf ? &transform : transform.parent());
}

namespace {
void collectChildren(const Platform::Transform& transform, bool recursive, std::vector<Platform::Transform*>& out) {
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Platform::Transform& child = transform.child(i);
        // A child A holding B and C, followed by a leaf D, gives B, C, D when recursive and A, D
        // otherwise.
        if (recursive && child.childCount() > 0) {
            collectChildren(child, true, out);
        } else {
            out.push_back(&child);
        }
    }
}
} // namespace

std::vector<Platform::Transform*> TransformExtension::getChildrenAsEnumerable(const Platform::Transform& transform,
                                                                              bool recursive) {
    std::vector<Platform::Transform*> children;
    collectChildren(transform, recursive, children);
    return children;
}

} // namespace Varnel::Engine

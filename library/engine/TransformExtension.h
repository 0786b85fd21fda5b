#pragma once

#include "platform/Transform.h"

#include <iterator>
#include <vector>

namespace Varnel::Engine {

// A lazy walk from a transform up to its root.
class ParentRange {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Platform::Transform*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Platform::Transform*;

        iterator() = default;
        explicit iterator(Platform::Transform* at) : at_(at) {}
        Platform::Transform* operator*() const { return at_; }
        iterator& operator++() {
            at_ = at_->parent();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }

    private:
        Platform::Transform* at_ = nullptr;
    };

    explicit ParentRange(Platform::Transform* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }

private:
    Platform::Transform* first_;
};

class TransformExtension {
public:
    TransformExtension() = delete;

    // The transform itself when includeSelf, then its parent, up to the root; evaluated as walked.
    static ParentRange getParentsAsEnumerable(Platform::Transform& transform, bool includeSelf);
    // Direct children in order; with recursive, a child with children of its own is replaced by
    // its own recursive walk, so only leaves come out, depth first.
    static std::vector<Platform::Transform*> getChildrenAsEnumerable(const Platform::Transform& transform,
                                                                     bool recursive);
};

} // namespace Varnel::Engine

#pragma once

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Varnel::Tools {

// An enumerator that runs round its sequence without end: moveNext after the last element goes back to
// the first and always reports success. It keeps its own copy of the sequence, so the source may change
// or go away afterwards.
template <class T>
class CircleIterator {
public:
    explicit CircleIterator(std::vector<T> sequence) : sequence_(std::move(sequence)) {}
    CircleIterator(std::initializer_list<T> items) : sequence_(items) {}

    template <std::ranges::input_range R>
    requires(!std::same_as<std::remove_cvref_t<R>, std::vector<T>> &&
             std::convertible_to<std::ranges::range_reference_t<R>, T>) explicit CircleIterator(const R& sequence)
        : sequence_(std::ranges::begin(sequence), std::ranges::end(sequence)) {}

    bool moveNext() {
        if (!advance()) {
            reset();
            advance();
        }
        return true;
    }

    // Before the first moveNext, after reset, and always over an empty sequence there is no current element.
    const T& current() const {
        if (enumerator_ < 0 || enumerator_ >= size()) {
            CommonTools::throwException<Platform::InvalidOperationException>(
                "CircleIterator", sequence_.empty() ? "the sequence is empty." : "moveNext has not been called.");
        }
        return sequence_[static_cast<std::size_t>(enumerator_)];
    }

    void reset() { enumerator_ = BEFORE_FIRST; }

    [[noreturn]] void dispose() {
        CommonTools::throwException<Platform::NotImplementedException>("CircleIterator", "dispose is not implemented.");
    }

private:
    static constexpr std::ptrdiff_t BEFORE_FIRST = -1;

    // Like the underlying enumerator of a plain sequence: stays at the end once it got there.
    bool advance() {
        if (enumerator_ < size()) {
            ++enumerator_;
        }
        return enumerator_ < size();
    }

    std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(sequence_.size()); }

    std::vector<T> sequence_;
    // Position in sequence_, BEFORE_FIRST until the first moveNext.
    std::ptrdiff_t enumerator_ = BEFORE_FIRST;
};

} // namespace Varnel::Tools

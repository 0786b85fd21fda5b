/*
 * Tests an iterator that repeats a sequence endlessly. It starts before the first element, so
 * moveNext() has to come before current(), both at first and after reset(). An empty sequence is
 * the special case: moving succeeds, reading throws.
 */
#include "library/tools/CircleIterator.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Varnel::Tools::CircleIterator;

namespace {

// Advances before each read and leaves the iterator on the last element taken, so a following call
// continues from there.
template <class T>
std::vector<T> take(CircleIterator<T>& iterator, int count) {
    std::vector<T> taken;
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(iterator.moveNext());
        taken.push_back(iterator.current());
    }
    return taken;
}

} // namespace

TEST(CircleIteratorTest, CyclesWithoutEnd) {
    CircleIterator<char> iterator(std::string("ab"));
    // Seven steps over two elements make three full rounds and end on the first element again.
    EXPECT_EQ(take(iterator, 7), (std::vector<char>{'a', 'b', 'a', 'b', 'a', 'b', 'a'}));

    CircleIterator<int> single{4};
    EXPECT_EQ(take(single, 3), (std::vector<int>{4, 4, 4}));
}

TEST(CircleIteratorTest, ResetStartsOverFromTheFirstElement) {
    CircleIterator<int> iterator{1, 2, 3};
    take(iterator, 2);
    // Two of three elements were taken; without the reset the next would be 3, not 1.
    iterator.reset();
    EXPECT_THROW(iterator.current(), Platform::InvalidOperationException);
    EXPECT_EQ(take(iterator, 4), (std::vector<int>{1, 2, 3, 1}));
}

TEST(CircleIteratorTest, KeepsItsOwnCopyOfTheSequence) {
    std::vector<std::string> source{"x", "y"};
    CircleIterator<std::string> iterator(source);
    // Emptying the source would break an iterator that only referred to it.
    source.clear();
    EXPECT_EQ(take(iterator, 3), (std::vector<std::string>{"x", "y", "x"}));
}

TEST(CircleIteratorTest, HasNoCurrentElementBeforeStartingOrWhenEmpty) {
    CircleIterator<int> fresh{1};
    EXPECT_THROW(fresh.current(), Platform::InvalidOperationException);

    CircleIterator<int> empty(std::vector<int>{});
    // moveNext() reports true even with nothing to visit, so its result can't be used to detect an
    // empty sequence.
    EXPECT_TRUE(empty.moveNext());
    EXPECT_TRUE(empty.moveNext());
    try {
        empty.current();
        FAIL() << "an empty sequence had a current element";
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "CircleIterator: the sequence is empty.");
    }
}

TEST(CircleIteratorTest, DisposeIsNotImplemented) {
    CircleIterator<int> iterator{1};
    EXPECT_THROW(iterator.dispose(), Platform::NotImplementedException);
}

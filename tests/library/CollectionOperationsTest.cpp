// CollectionExtension and CollectionTools side by side: the same operations, with the few places where
// they deliberately differ.
#include "library/CollectionExtension.h"
#include "library/tools/CollectionTools.h"
#include "library/tools/CommonTools.h"
#include "library/tools/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Varnel::CollectionExtension;
using Varnel::Tools::CollectionTools;
using Varnel::Tools::CommonTools;
using Varnel::Tools::Random;

namespace {

// The pointer collections need real addresses to hold beside nullptr; the numbers stored here
// don't matter.
int one = 1;
int two = 2;

// The documented shuffle, drawn from a generator of our own with the same seed.
template <class T>
std::vector<T> shuffledCopy(std::vector<T> list, std::uint32_t seed) {
    // Mirrors the expected algorithm draw for draw: n rounds, each with two draws below n and one
    // swap. Drawing into a and b in separate statements fixes their order. Both may be equal,
    // which makes the swap a no-op, and an empty list draws nothing.
    Random random(seed);
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int a = random.next(n);
        const int b = random.next(n);
        std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
    }
    return list;
}

// Gives 0 to count - 1 in ascending order, so each value equals its index and any move is visible.
std::vector<int> numbers(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[static_cast<std::size_t>(i)] = i;
    }
    return values;
}

} // namespace

TEST(CollectionOperationsTest, IsNullOrEmptyDiffersOnCollectionsOfNullElements) {
    // Expected: CollectionExtension, CollectionTools, CollectionTools with onlyNullContainmentAllowed.
    const auto check = [](const char* name, const auto* collection, bool extension, bool tools, bool allowingNulls) {
        // Adds the case name to failure output, since all cases fail on the same lines.
        SCOPED_TRACE(name);
        EXPECT_EQ(CollectionExtension::isNullOrEmpty(collection), extension);
        EXPECT_EQ(CollectionTools::isNullOrEmpty(collection), tools);
        EXPECT_EQ(CollectionTools::isNullOrEmpty(collection, true), allowingNulls);
        // Passing false has to match leaving the argument out, which pins the default.
        EXPECT_EQ(CollectionTools::isNullOrEmpty(collection, false), tools);
        EXPECT_EQ(CollectionExtension::isNotNullOrEmpty(collection), !extension);
        EXPECT_EQ(CollectionTools::isNotNullOrEmpty(collection), !tools);
        EXPECT_EQ(CollectionTools::isNotNullOrEmpty(collection, true), !allowingNulls);
    };
    const std::vector<int*> empty;
    const std::vector<int*> twoNulls{nullptr, nullptr};
    const std::vector<int*> oneFilled{nullptr, &one};
    const std::vector<std::optional<int>> noValues{std::nullopt};
    const std::vector<std::shared_ptr<int>> noOwners{nullptr};
    const std::vector<int> zeros{0, 0};

    // The cast gives the null pointer a type; the generic parameter can't be deduced from a bare
    // nullptr.
    check("none", static_cast<const std::vector<int*>*>(nullptr), true, true, true);
    check("empty", &empty, true, true, true);
    // Two null elements make a collection that CollectionExtension calls filled and
    // CollectionTools calls empty, unless null elements are explicitly allowed.
    check("two nulls", &twoNulls, false, true, false);
    // A single non-null element is enough for CollectionTools to count the collection as filled.
    check("one filled", &oneFilled, false, false, false);
    check("empty optionals", &noValues, false, true, false);
    check("empty owners", &noOwners, false, true, false);
    // Zero is a value, not a null, so plain integers are counted as filled by both classes.
    check("plain zeros", &zeros, false, false, false);
}

TEST(CollectionOperationsTest, RemoveAllTakesTheFirstOccurrenceOfEachItem) {
    std::vector<int> extensionList{1, 2, 2, 3, 4};
    std::vector<int> toolsList = extensionList;
    // The 2 takes away one of the two 2s, the 3 takes the single 3, and the 9 matches nothing and
    // is ignored, leaving 1, 2, 4.
    const std::vector<int> items{2, 3, 9};
    CollectionExtension::removeAll(&extensionList, &items);
    CollectionTools::removeAll(&toolsList, &items);
    EXPECT_EQ(extensionList, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(toolsList, (std::vector<int>{1, 2, 4}));

    std::list<std::string> names{"a", "b", "a"};
    // Each listed item removes one occurrence, so listing "a" twice removes both. The list and the
    // items may be different container types.
    const std::vector<std::string> both{"a", "a"};
    CollectionExtension::removeAll(&names, &both);
    EXPECT_EQ(names, (std::list<std::string>{"b"}));
}

TEST(CollectionOperationsTest, RemoveAllDoesNothingWhenEitherSideIsNullOrEmpty) {
    std::vector<int> list{1, 2};
    const std::vector<int> empty;
    const std::vector<int>* none = nullptr;
    CollectionExtension::removeAll(&list, &empty);
    CollectionExtension::removeAll(&list, none);
    CollectionTools::removeAll(&list, none);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // A typed null pointer, so that the template can deduce the collection type.
    std::vector<int>* noList = nullptr;
    const std::vector<int> items{1};
    // No expectation follows: the calls pass if they return without touching the missing list.
    CollectionExtension::removeAll(noList, &items);
    CollectionTools::removeAll(noList, &items);

    // Items that are all null count as empty for CollectionTools only.
    std::vector<int*> extensionPointers{&one, nullptr, &two};
    std::vector<int*> toolsPointers = extensionPointers;
    const std::vector<int*> nulls{nullptr};
    CollectionExtension::removeAll(&extensionPointers, &nulls);
    // CollectionTools sees an empty item list here and leaves the null in place, while
    // CollectionExtension treats the null as an ordinary item and removes it.
    CollectionTools::removeAll(&toolsPointers, &nulls);
    EXPECT_EQ(extensionPointers, (std::vector<int*>{&one, &two}));
    EXPECT_EQ(toolsPointers, (std::vector<int*>{&one, nullptr, &two}));
}

TEST(CollectionOperationsTest, RemoveAllOfACollectionFromItselfEmptiesIt) {
    std::vector<int> list{1, 1, 2};
    // List and items are the same object, so erasing changes the very sequence being read. The
    // result must still be empty, including the repeated 1.
    CollectionExtension::removeAll(&list, &list);
    EXPECT_TRUE(list.empty());
    std::vector<int> other{3, 4};
    CollectionTools::removeAll(&other, &other);
    EXPECT_TRUE(other.empty());
}

TEST(CollectionOperationsTest, CotainsAllNeedsBothSidesFilled) {
    const std::vector<int> list{1, 2, 3};
    // Repeats aren't counted: 1 is asked for twice but occurs once in the list, and the answer is
    // still true. Order doesn't matter either.
    const std::vector<int> some{3, 1, 1};
    // The 1 is present and the 4 is not, so one missing item is enough for false.
    const std::vector<int> missing{1, 4};
    const std::vector<int> empty;
    const std::vector<int>* none = nullptr;

    EXPECT_TRUE(CollectionExtension::cotainsAll(&list, &some));
    EXPECT_TRUE(CollectionTools::cotainsAll(&list, &some));
    EXPECT_FALSE(CollectionExtension::cotainsAll(&list, &missing));
    EXPECT_FALSE(CollectionTools::cotainsAll(&list, &missing));
    // No vacuous truth: empty items are not "all contained".
    EXPECT_FALSE(CollectionExtension::cotainsAll(&list, &empty));
    EXPECT_FALSE(CollectionTools::cotainsAll(&list, &empty));
    EXPECT_FALSE(CollectionExtension::cotainsAll(none, &some));
    EXPECT_FALSE(CollectionTools::cotainsAll(&list, none));

    const std::vector<int*> withNull{nullptr, &one};
    const std::vector<int*> nulls{nullptr};
    // For CollectionExtension null is an element that can be looked up and found. CollectionTools
    // takes the all-null items as empty, and empty items give false.
    EXPECT_TRUE(CollectionExtension::cotainsAll(&withNull, &nulls));
    EXPECT_FALSE(CollectionTools::cotainsAll(&withNull, &nulls));
}

TEST(CollectionOperationsTest, ShuffleSwapsDrawnPairsFromEachClasssOwnGenerator) {
    // Two different seeds keep the generators apart: a class drawing from the other's generator
    // would produce the wrong order.
    CommonTools::reseed(1);
    CollectionExtension::reseed(2);
    std::vector<int> viaExtension = numbers(10);
    std::vector<int> viaTools = numbers(10);

    // shuffle works in place and returns the pointer it was given.
    EXPECT_EQ(CollectionExtension::shuffle(&viaExtension), &viaExtension);
    EXPECT_EQ(CollectionTools::shuffle(&viaTools), &viaTools);
    EXPECT_EQ(viaExtension, shuffledCopy(numbers(10), 2));
    EXPECT_EQ(viaTools, shuffledCopy(numbers(10), 1));

    // Exactly two draws per element were taken.
    Random afterTwenty(2);
    // Ten elements at two draws each make twenty, all with the same bound of 10 that the shuffle
    // used.
    for (int i = 0; i < 20; ++i) {
        afterTwenty.next(10);
    }
    // The next value of the shared generator must be draw 21 of seed 2; one draw too many or too
    // few in shuffle would shift it.
    EXPECT_EQ(CollectionExtension::random().next(), afterTwenty.next());
}

TEST(CollectionOperationsTest, ShuffleKeepsTheElementsAndToleratesEdgeSizes) {
    // A fixed seed makes the order repeatable, so the check that it changed can't fail by chance.
    CollectionExtension::reseed(5);
    std::vector<int> list = numbers(50);
    CollectionExtension::shuffle(&list);
    EXPECT_NE(list, numbers(50));
    std::vector<int> sorted = list;
    std::ranges::sort(sorted);
    // Sorting restores the original numbers only if the shuffle neither lost nor duplicated an
    // element.
    EXPECT_EQ(sorted, numbers(50));

    std::vector<int> empty;
    std::vector<int> single{7};
    std::vector<int>* none = nullptr;
    EXPECT_EQ(CollectionTools::shuffle(&empty), &empty);
    // With one element both draws can only be index 0, so it is swapped with itself.
    CollectionTools::shuffle(&single);
    EXPECT_EQ(single, (std::vector<int>{7}));
    EXPECT_EQ(CollectionExtension::shuffle(none), nullptr);
}

TEST(CollectionOperationsTest, ToArrayGivesNoneOrAnEmptyArray) {
    const std::vector<int> empty;
    const std::vector<int>* none = nullptr;
    const std::list<int> filled{3, 1, 2};
    const std::vector<int*> twoNulls{nullptr, nullptr};

    // For null or empty input CollectionExtension returns no array at all, whereas CollectionTools
    // returns an array without elements.
    EXPECT_EQ(CollectionExtension::toArray(&empty), std::nullopt);
    EXPECT_EQ(CollectionExtension::toArray(none), std::nullopt);
    EXPECT_EQ(CollectionTools::toArray(&empty), std::vector<int>());
    EXPECT_EQ(CollectionTools::toArray(none), std::vector<int>());
    EXPECT_EQ(CollectionExtension::toArray(&filled), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(CollectionTools::toArray(&filled), (std::vector<int>{3, 1, 2}));

    // Null elements are copied over by CollectionExtension; CollectionTools regards the collection
    // as empty and drops them.
    EXPECT_EQ(CollectionExtension::toArray(&twoNulls), twoNulls);
    EXPECT_TRUE(CollectionTools::toArray(&twoNulls).empty());
}

TEST(CollectionOperationsTest, ToListGivesNoneForNullOrEmptyInBothClasses) {
    const std::vector<int> empty;
    const std::vector<int>* none = nullptr;
    const std::vector<int*> twoNulls{nullptr, nullptr};
    const std::vector<int> array{4, 5};

    EXPECT_EQ(CollectionExtension::toList(&empty), std::nullopt);
    EXPECT_EQ(CollectionTools::toList(none), std::nullopt);
    EXPECT_EQ(CollectionExtension::toList(&array), array);
    EXPECT_EQ(CollectionTools::toList(&array), array);
    EXPECT_EQ(CollectionExtension::toList(&twoNulls), twoNulls);
    // Unlike its toArray, toList of CollectionTools reports an all-null collection as nullopt, not
    // as an empty result.
    EXPECT_EQ(CollectionTools::toList(&twoNulls), std::nullopt);
}

TEST(CollectionOperationsTest, ConvertFindAndVisitInOrder) {
    std::vector<int> array{1, 2, 3, 4};
    // The result takes its element type from the callback, here strings made from integers.
    EXPECT_EQ(CollectionExtension::convertAll(&array, [](int v) { return std::to_string(v * 10); }),
              (std::vector<std::string>{"10", "20", "30", "40"}));
    EXPECT_EQ(CollectionExtension::findAll(&array, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4}));

    std::vector<int> visited;
    // The callback receives a reference, so assigning to v changes the array itself. The value is
    // recorded before it is negated, which is why visited keeps the originals.
    CollectionExtension::forEach(&array, [&](int& v) {
        visited.push_back(v);
        v = -v;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(array, (std::vector<int>{-1, -2, -3, -4}));

    const std::vector<int>* none = nullptr;
    // A null source gives an empty result here, not nullopt as toArray and toList of this class
    // do.
    EXPECT_TRUE(CollectionExtension::convertAll(none, [](int v) { return v; }).empty());
    EXPECT_TRUE(CollectionExtension::findAll(none, [](int) { return true; }).empty());
    CollectionExtension::forEach(none, [](int) { FAIL() << "visited an element of none"; });
}

TEST(CollectionOperationsTest, ExistsStopsAtTheFirstMatch) {
    const std::vector<int> sequence{5, 8, 9, 12};
    int asked = 0;
    EXPECT_TRUE(CollectionExtension::exists(&sequence, [&](int v) {
        ++asked;
        return v % 2 == 0;
    }));
    // 5 is odd and 8 is even, so the search ends after two questions; 9 and 12 are not tested.
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(CollectionExtension::exists(&sequence, [](int v) { return v > 100; }));
    const std::vector<int>* none = nullptr;
    // The predicate accepts everything, so false can only come from the missing collection.
    EXPECT_FALSE(CollectionExtension::exists(none, [](int) { return true; }));
}

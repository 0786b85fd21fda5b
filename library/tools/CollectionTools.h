#pragma once

#include "library/CollectionExtension.h"
#include "library/ObjectExtension.h"
#include "library/tools/CommonTools.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <vector>

namespace Varnel::Tools {

// Collection operations on possibly-none collections (a null pointer to a container). Unlike
// CollectionExtension, a collection holding only null elements counts as empty, toArray gives an empty
// array rather than none, and shuffle draws from the shared CommonTools generator.
class CollectionTools {
public:
    CollectionTools() = delete;

    template <std::ranges::range C>
    static bool isNullOrEmpty(const C* collection) {
        return collection == nullptr ||
               std::ranges::all_of(*collection, [](const auto& element) { return ObjectExtension::isNull(element); });
    }

    // With onlyNullContainmentAllowed a collection of null elements counts as filled.
    template <std::ranges::range C>
    static bool isNullOrEmpty(const C* collection, bool onlyNullContainmentAllowed) {
        return onlyNullContainmentAllowed ? CollectionExtension::isNullOrEmpty(collection) : isNullOrEmpty(collection);
    }

    template <std::ranges::range C>
    static bool isNotNullOrEmpty(const C* collection) {
        return !isNullOrEmpty(collection);
    }

    template <std::ranges::range C>
    static bool isNotNullOrEmpty(const C* collection, bool onlyNullContainmentAllowed) {
        return !isNullOrEmpty(collection, onlyNullContainmentAllowed);
    }

    // Removes the first element equal to each item.
    template <std::ranges::range C, std::ranges::range I>
    static void removeAll(C* collection, const I* items) {
        if (!isNullOrEmpty(collection) && !isNullOrEmpty(items)) {
            CollectionExtension::removeEach(*collection, *items);
        }
    }

    template <std::ranges::range C, std::ranges::range I>
    static bool cotainsAll(const C* collection, const I* items) {
        return !isNullOrEmpty(collection) && !isNullOrEmpty(items) &&
               CollectionExtension::containsEach(*collection, *items);
    }

    template <std::ranges::random_access_range L>
    static L* shuffle(L* list) {
        return CollectionExtension::shuffleWith(list, CommonTools::random());
    }

    template <std::ranges::range C>
    static std::vector<std::ranges::range_value_t<C>> toArray(const C* collection) {
        if (isNullOrEmpty(collection)) {
            return {};
        }
        return std::vector<std::ranges::range_value_t<C>>(std::ranges::begin(*collection),
                                                          std::ranges::end(*collection));
    }

    template <std::ranges::range A>
    static std::optional<std::vector<std::ranges::range_value_t<A>>> toList(const A* array) {
        if (isNullOrEmpty(array)) {
            return std::nullopt;
        }
        return std::vector<std::ranges::range_value_t<A>>(std::ranges::begin(*array), std::ranges::end(*array));
    }
};

} // namespace Varnel::Tools

#pragma once

#include "library/tools/Random.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Varnel {

// Collection operations on possibly-none collections: a none collection is a null pointer to a container.
// Unlike CollectionTools, a collection that holds only null elements counts as filled here, toArray gives
// none rather than an empty array, and shuffle draws from this class's own generator.
class CollectionExtension {
public:
    CollectionExtension() = delete;

    // Created on first use and seeded from the clock; main thread only.
    static Tools::Random& random();
    static void reseed(std::uint32_t seed);

    template <std::ranges::range C>
    static bool isNullOrEmpty(const C* collection) {
        return collection == nullptr || std::ranges::empty(*collection);
    }

    template <std::ranges::range C>
    static bool isNotNullOrEmpty(const C* collection) {
        return !isNullOrEmpty(collection);
    }

    // Removes the first element equal to each item.
    template <std::ranges::range C, std::ranges::range I>
    static void removeAll(C* collection, const I* items) {
        if (!isNullOrEmpty(collection) && !isNullOrEmpty(items)) {
            removeEach(*collection, *items);
        }
    }

    template <std::ranges::range C, std::ranges::range I>
    static bool cotainsAll(const C* collection, const I* items) {
        return !isNullOrEmpty(collection) && !isNullOrEmpty(items) && containsEach(*collection, *items);
    }

    // n swaps of two independently drawn positions, in place; returns the list.
    template <std::ranges::random_access_range L>
    static L* shuffle(L* list) {
        return shuffleWith(list, random());
    }

    template <std::ranges::range C>
    static std::optional<std::vector<std::ranges::range_value_t<C>>> toArray(const C* collection) {
        if (isNullOrEmpty(collection)) {
            return std::nullopt;
        }
        return std::vector<std::ranges::range_value_t<C>>(std::ranges::begin(*collection),
                                                          std::ranges::end(*collection));
    }

    template <std::ranges::range A>
    static std::optional<std::vector<std::ranges::range_value_t<A>>> toList(const A* array) {
        return toArray(array);
    }

    // convertAll, findAll, forEach and exists treat a none array as one without elements.
    template <std::ranges::range A, class F>
    static auto convertAll(const A* array, F&& convert) {
        using Result = std::remove_cvref_t<std::invoke_result_t<F&, const std::ranges::range_value_t<A>&>>;
        std::vector<Result> converted;
        if (array != nullptr) {
            for (const auto& element : *array) {
                converted.push_back(std::invoke(convert, element));
            }
        }
        return converted;
    }

    template <std::ranges::range A, class P>
    static std::vector<std::ranges::range_value_t<A>> findAll(const A* array, P&& match) {
        std::vector<std::ranges::range_value_t<A>> found;
        if (array != nullptr) {
            for (const auto& element : *array) {
                if (std::invoke(match, element)) {
                    found.push_back(element);
                }
            }
        }
        return found;
    }

    // A non-const array lets the action change its elements.
    template <std::ranges::range A, class F>
    static void forEach(A* array, F&& action) {
        if (array != nullptr) {
            for (auto& element : *array) {
                std::invoke(action, element);
            }
        }
    }

    template <std::ranges::range S, class P>
    static bool exists(const S* sequence, P&& match) {
        return sequence != nullptr && std::ranges::any_of(*sequence, std::forward<P>(match));
    }

    // The work of removeAll and cotainsAll once both collections are known to be filled, shared with
    // CollectionTools, which tells filled collections apart differently.
    template <std::ranges::range C, std::ranges::range I>
    static void removeEach(C& collection, const I& items) {
        if (static_cast<const void*>(&collection) == static_cast<const void*>(&items)) {
            // Removing a collection from itself empties it; iterating it while erasing would not be safe.
            collection.clear();
            return;
        }
        for (const auto& item : items) {
            auto found = std::ranges::find(collection, item);
            if (found != std::ranges::end(collection)) {
                collection.erase(found);
            }
        }
    }
    template <std::ranges::range C, std::ranges::range I>
    static bool containsEach(const C& collection, const I& items) {
        return std::ranges::all_of(items, [&collection](const auto& item) {
            return std::ranges::find(collection, item) != std::ranges::end(collection);
        });
    }

    // The shuffle itself, shared with CollectionTools, which draws from another generator.
    template <std::ranges::random_access_range L>
    static L* shuffleWith(L* list, Tools::Random& generator) {
        if (list == nullptr) {
            return nullptr;
        }
        const auto n = static_cast<int>(std::ranges::size(*list));
        auto first = std::ranges::begin(*list);
        for (int i = 0; i < n; ++i) {
            // Two statements, so the draws happen in this order on every compiler.
            const int a = generator.next(n);
            const int b = generator.next(n);
            std::ranges::iter_swap(first + a, first + b);
        }
        return list;
    }
};

} // namespace Varnel

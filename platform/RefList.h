#pragma once

#include "platform/Ref.h"

#include <algorithm>
#include <vector>

namespace Platform {

// The lists of components an engine system walks each pass, in the order they joined.

// Appends a handle to the item unless the list holds one already.
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) {
        list.push_back(ref);
    }
}

// Empties the item's entries in place, since a pass may be walking the list right now; the pass
// drops empty entries when it starts.
template <class T>
void emptyInPlace(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(item);
    for (Ref<T>& entry : list) {
        if (entry == ref) {
            entry = Ref<T>();
        }
    }
}

} // namespace Platform

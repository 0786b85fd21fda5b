/*
 * Builds an item's definition by moving the three texts in, then rejects an empty identifier,
 * quoting the name in the error.
 */
#include "platform/store/StoreItem.h"

#include "platform/Errors.h"

namespace Platform::Store {

StoreItem::StoreItem(std::string identifier, std::string name, std::string description)
    : identifier_(std::move(identifier)), name_(std::move(name)), description_(std::move(description)) {
    if (identifier_.empty()) {
        throw ArgumentException("StoreItem: an item needs an identifier (name \"" + name_ + "\")");
    }
}

} // namespace Platform::Store

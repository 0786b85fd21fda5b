#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace Platform::Store {

// A named, ordered group of item identifiers, for menus and for category-wide equipping.
class Category {
public:
    Category(std::string name, std::vector<std::string> itemIdentifiers)
        : name_(std::move(name)), itemIdentifiers_(std::move(itemIdentifiers)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::string>& itemIdentifiers() const { return itemIdentifiers_; }
    bool contains(const std::string& itemIdentifier) const {
        return std::find(itemIdentifiers_.begin(), itemIdentifiers_.end(), itemIdentifier) != itemIdentifiers_.end();
    }

private:
    std::string name_;
    std::vector<std::string> itemIdentifiers_;
};

} // namespace Platform::Store

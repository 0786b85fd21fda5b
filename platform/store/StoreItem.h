#pragma once

#include <string>

namespace Platform::Store {

// What the economy counts: a currency or a good. Items are immutable definitions from the
// catalogue; their balances live in the store.
class StoreItem {
public:
    // An empty identifier raises ArgumentException.
    StoreItem(std::string identifier, std::string name, std::string description);
    virtual ~StoreItem() = default;

    const std::string& identifier() const { return identifier_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }

private:
    std::string identifier_;
    std::string name_;
    std::string description_;
};

} // namespace Platform::Store

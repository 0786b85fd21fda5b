#pragma once

#include <string>

namespace Platform::Store {

// Opens once the world (or level) it waits for is completed, and stays open.
class WorldCompletionGate {
public:
    // Empty identifiers raise ArgumentException.
    WorldCompletionGate(std::string identifier, std::string worldIdentifier);

    const std::string& identifier() const { return identifier_; }
    const std::string& worldIdentifier() const { return worldIdentifier_; }
    bool isOpen() const { return open_; }

private:
    friend class ProgressStore;

    std::string identifier_;
    std::string worldIdentifier_;
    bool open_ = false;
};

} // namespace Platform::Store

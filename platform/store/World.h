#pragma once

#include "platform/Errors.h"
#include "platform/store/Score.h"
#include "platform/store/WorldCompletionGate.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform::Store {

class ProgressStore;

// A node of the progression tree: child worlds (levels are worlds too) and scores in order, and an
// optional gate that decides whether it can start. A world with children counts as completed once
// all of them are; a level each time it ends completed. The tree is built first and then handed to
// the store, after which its shape is fixed.
class World {
public:
    // An empty identifier raises ArgumentException.
    explicit World(std::string identifier);
    virtual ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& identifier() const { return identifier_; }
    World* parent() const { return parent_; }

    // Returns the child as its own type, so a level can be filled in right after adding it.
    template <class T>
    T& addWorld(std::unique_ptr<T> child) {
        static_assert(std::is_base_of_v<World, T>, "addWorld takes worlds and levels");
        if (!child) {
            throw ArgumentException(identifier_ + ": cannot add a missing world");
        }
        T& added = *child;
        adopt(std::move(child));
        return added;
    }
    const std::vector<std::unique_ptr<World>>& worlds() const { return worlds_; }

    Score& addScore(std::unique_ptr<Score> score);
    const std::vector<std::unique_ptr<Score>>& scores() const { return scores_; }
    Score* firstScore() const { return scores_.empty() ? nullptr : scores_.front().get(); }
    // Among this world's own scores; nullptr when none has that identifier.
    Score* findScore(const std::string& identifier) const;

    void setGate(std::unique_ptr<WorldCompletionGate> gate);
    WorldCompletionGate* gate() const { return gate_.get(); }
    // Also true while the store holding the tree has every gate open for the session.
    bool canStart() const;

    bool isCompleted() const { return completionCount_ > 0; }
    int completionCount() const { return completionCount_; }

    virtual bool isLevel() const { return false; }

protected:
    // The store that holds this tree; InvalidOperationException when none does.
    ProgressStore& store() const;

private:
    friend class ProgressStore;
    void adopt(std::unique_ptr<World> child);
    void requireUnattached() const;

    std::string identifier_;
    World* parent_ = nullptr;
    std::vector<std::unique_ptr<World>> worlds_;
    std::vector<std::unique_ptr<Score>> scores_;
    std::unique_ptr<WorldCompletionGate> gate_;
    int completionCount_ = 0;
    ProgressStore* store_ = nullptr;
};

} // namespace Platform::Store

/*
 * Checks and keeps a score's temporary value and announces a changed one through the owning
 * store's event, while committing and resetting are left to that store. Attachment is tested
 * through store(), which throws while no store has claimed the score.
 */
#include "platform/store/Score.h"

#include "platform/Errors.h"
#include "platform/store/ProgressStore.h"

#include <cmath>

namespace Platform::Store {

Score::Score(std::string identifier, std::string name, bool higherIsBetter,
             std::optional<std::string> boundItemIdentifier)
    : identifier_(std::move(identifier)), name_(std::move(name)), higherIsBetter_(higherIsBetter),
      boundItemIdentifier_(std::move(boundItemIdentifier)) {
    if (identifier_.empty()) {
        throw ArgumentException("Score: a score needs an identifier (name \"" + name_ + "\")");
    }
}

std::unique_ptr<Score> Score::clone(std::string newIdentifier) const {
    return std::make_unique<Score>(std::move(newIdentifier), name_, higherIsBetter_, boundItemIdentifier_);
}

void Score::setTempScore(double value) {
    // Looked up first, so a detached score raises even when the value is unchanged.
    ProgressStore& owner = store();
    if (!std::isfinite(value)) {
        throw ArgumentException(identifier_ + ": a score must be a finite number");
    }
    if (value == temp_) {
        return;
    }
    temp_ = value;
    owner.tempScoreChanged.raise(*this);
}

void Score::increaseTempScore(double amount) {
    // A sum that overflows to infinity raises in setTempScore and leaves the old value.
    setTempScore(temp_ + amount);
}

void Score::reset(bool commitFirst) {
    store().resetScore(*this, commitFirst);
}

bool Score::isBetter(double candidate, std::optional<double> than) const {
    if (!than) {
        return true;
    }
    // Strict in both directions, so a tie does not count as better.
    return higherIsBetter_ ? candidate > *than : candidate < *than;
}

ProgressStore& Score::store() const {
    if (!store_) {
        throw InvalidOperationException(identifier_ + ": the score is not part of an initialised store");
    }
    return *store_;
}

} // namespace Platform::Store

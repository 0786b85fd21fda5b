#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Platform::Store {

class ProgressStore;

// A number counted during a level (temporary value) and kept across runs once committed: the
// latest committed value and the best one. Scores change only inside a store; used outside one,
// a change raises InvalidOperationException.
class Score {
public:
    static constexpr double StartValue = 0.0;

    // A bound item receives the committed temporary value, cut to whole units, as balance.
    // An empty identifier raises ArgumentException.
    Score(std::string identifier, std::string name, bool higherIsBetter = true,
          std::optional<std::string> boundItemIdentifier = std::nullopt);
    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    // The same kind of score under another identifier, with fresh values.
    std::unique_ptr<Score> clone(std::string newIdentifier) const;

    const std::string& identifier() const { return identifier_; }
    const std::string& name() const { return name_; }
    bool higherIsBetter() const { return higherIsBetter_; }
    double startValue() const { return StartValue; }
    const std::optional<std::string>& boundItemIdentifier() const { return boundItemIdentifier_; }

    double tempScore() const { return temp_; }
    // A value that is not finite raises ArgumentException.
    void setTempScore(double value);
    void increaseTempScore(double amount);

    // Unset until the first commit.
    std::optional<double> latestScore() const { return latest_; }
    std::optional<double> recordScore() const { return record_; }

    // Puts the temporary value back to the start value. With commitFirst the temporary value first
    // becomes the latest, the record when better or unset, and the bound item's whole units are
    // given, all in one transaction.
    void reset(bool commitFirst);

    bool isBetter(double candidate, std::optional<double> than) const;

private:
    friend class ProgressStore;
    ProgressStore& store() const;

    std::string identifier_;
    std::string name_;
    bool higherIsBetter_;
    std::optional<std::string> boundItemIdentifier_;
    double temp_ = StartValue;
    std::optional<double> latest_;
    std::optional<double> record_;
    ProgressStore* store_ = nullptr;
};

} // namespace Platform::Store

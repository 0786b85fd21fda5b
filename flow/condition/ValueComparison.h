#pragma once

namespace Tessaro::Condition {

// The test the balance and setting conditions share: passes when any set flag's comparison of the
// actual value with the configured one holds.
inline bool anyComparisonHolds(float actual, float value, bool equalsValue, bool greaterThanValue, bool lessThanValue) {
    return (greaterThanValue && actual > value) || (lessThanValue && actual < value) ||
           (equalsValue && actual == value);
}

} // namespace Tessaro::Condition

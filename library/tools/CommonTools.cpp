/*
 * random() hands out one static generator, which reseed() seeds again in place.
 */
#include "library/tools/CommonTools.h"

namespace Varnel::Tools {

Random& CommonTools::random() {
    static Random shared = Random::fromClock();
    return shared;
}

void CommonTools::reseed(std::uint32_t seed) {
    random().seed(seed);
}

} // namespace Varnel::Tools

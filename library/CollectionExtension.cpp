/*
 * Keeps one generator in a function-local static, so reseed affects every later draw.
 */
#include "library/CollectionExtension.h"

namespace Varnel {

Tools::Random& CollectionExtension::random() {
    static Tools::Random shared = Tools::Random::fromClock();
    return shared;
}

void CollectionExtension::reseed(std::uint32_t seed) {
    random().seed(seed);
}

} // namespace Varnel

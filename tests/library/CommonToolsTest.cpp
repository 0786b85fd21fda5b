/*
 * Checks how CommonTools prefixes exception messages with the thrower's short class name, that its
 * shared generator can be made repeatable, and how Random takes a seed from the clock. The thrower
 * may be an object, a pointer or a type name. Clock seeds depend on when the test runs, so they
 * are compared as differences modulo the seed range, each taken under a fixed time zone.
 */
#include "library/tools/CommonTools.h"
#include "library/storage/XmlKeyValueStorage.h"
#include "platform/Errors.h"
#include "support/MessageOf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

using Varnel::Tools::CommonTools;
using Varnel::Tools::Random;

namespace {

// The virtual destructor makes the type polymorphic; without it a Door seen as a Piece could not
// be recognised at run time.
struct Piece {
    virtual ~Piece() = default;
};
struct Door : Piece {};

using TestSupport::messageOf;

constexpr std::int64_t SEED_MODULUS = 2147483647;

// Adding the modulus handles a seed that wrapped in between: from 2147483640 to 3 gives 3 -
// 2147483640 + 2147483647 = 10. The 64-bit arithmetic keeps the negative step from wrapping as
// unsigned.
std::int64_t ticksBetween(std::uint32_t earlier, std::uint32_t later) {
    return (static_cast<std::int64_t>(later) - earlier + SEED_MODULUS) % SEED_MODULUS;
}

// Switches the process's time zone for one scope.
class TimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. tzset
    // makes the C library take up the new zone.
    explicit TimeZone(const char* zone) {
        if (const char* current = std::getenv("TZ")) {
            saved_ = current;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the old zone, or removes the variable if there was none, so later tests see the
    // environment unchanged.
    ~TimeZone() {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty means TZ was not set, which is different from being set to an empty string.
    std::optional<std::string> saved_;
};

} // namespace

TEST(CommonToolsTest, PrefixesTheMessageWithTheThrowersShortClassName) {
    const Varnel::Storage::XmlKeyValueStorage storage("location", "name");
    EXPECT_EQ(messageOf<Platform::ArgumentException>(
                  [&] { CommonTools::throwStringEmptyOrNullException(storage, "location"); }),
              "XmlKeyValueStorage: location can't be empty or null.");
    EXPECT_EQ(messageOf<Platform::KeyNotFoundException>(
                  [&] { CommonTools::throwException<Platform::KeyNotFoundException>(storage, "no key a"); }),
              "XmlKeyValueStorage: no key a");
}

TEST(CommonToolsTest, NamesTheDynamicTypeOfObjectsAndPointers) {
    Door door;
    const Piece& asPiece = door;
    const Piece* pointer = &door;
    // A null pointer has no object to ask, so the message falls back to the declared type, Piece.
    const Piece* none = nullptr;
    EXPECT_EQ(messageOf<Platform::InvalidOperationException>(
                  [&] { CommonTools::throwException<Platform::InvalidOperationException>(asPiece, "locked"); }),
              "Door: locked");
    EXPECT_EQ(messageOf<Platform::InvalidOperationException>(
                  [&] { CommonTools::throwException<Platform::InvalidOperationException>(pointer, "locked"); }),
              "Door: locked");
    EXPECT_EQ(messageOf<Platform::InvalidOperationException>(
                  [&] { CommonTools::throwException<Platform::InvalidOperationException>(none, "locked"); }),
              "Piece: locked");
}

TEST(CommonToolsTest, TakesTheThrowerAsATypeName) {
    EXPECT_EQ(messageOf<Platform::FormatException>([] {
                  // Only the part after the last dot is used; a name without dots, as below, is
                  // kept whole.
                  CommonTools::throwException<Platform::FormatException>("Varnel.Storage.XmlKeyValueStorage", "bad");
              }),
              "XmlKeyValueStorage: bad");
    EXPECT_EQ(messageOf<Platform::ArgumentException>(
                  [] { CommonTools::throwStringEmptyOrNullException(std::string("GameController"), "name"); }),
              "GameController: name can't be empty or null.");
}

TEST(CommonToolsTest, ReseedMakesTheSharedGeneratorDeterministic) {
    EXPECT_EQ(&CommonTools::random(), &CommonTools::random());
    CommonTools::reseed(42);
    Random expected(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CommonTools::random().next(100), expected.next(100));
    }
}

TEST(CommonToolsTest, ClockSeedCountsLocalTimeInHundredNanosecondTicks) {
    std::uint32_t before = 0;
    std::uint32_t after = 0;
    {
        const TimeZone utc("UTC0");
        before = Random::clockSeed();
        // 20 ms are 200,000 ticks of 100 ns, the lower bound below. The upper bound of 50,000,000
        // ticks allows five seconds for a slow machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        after = Random::clockSeed();
    }
    EXPECT_LT(before, SEED_MODULUS);
    const std::int64_t elapsed = ticksBetween(before, after);
    EXPECT_GE(elapsed, 200'000);
    EXPECT_LT(elapsed, 50'000'000);

    // Two hours east of UTC is 7.2e10 ticks later, modulo the seed range.
    std::uint32_t inUtc = 0;
    std::uint32_t east = 0;
    {
        const TimeZone utc("UTC0");
        inUtc = Random::clockSeed();
    }
    {
        // POSIX zone strings count hours west of UTC as positive, so -2 means two hours east.
        const TimeZone plusTwo("EAST-2");
        east = Random::clockSeed();
    }
    // The remainder is taken before the subtraction: 72,000,000,000 modulo 2147483647 is
    // 1133039649. What is left is the time between the two seeds, allowed up to one second.
    const std::int64_t shift = ticksBetween(inUtc, east) - 72'000'000'000LL % SEED_MODULUS;
    EXPECT_GE(shift, 0);
    EXPECT_LT(shift, 10'000'000);
}

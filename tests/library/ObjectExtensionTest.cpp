/*
 * Checks null tests, casts, negated equality and named exceptions on values of many kinds. A small
 * polymorphic family of shapes supplies the right and wrong targets for the casts, through raw and
 * shared pointers. Casting null succeeds with null, while a real object of another type raises an
 * InvalidCastException. The messages are compared as well, as they must carry the short type
 * names.
 */
#include "library/ObjectExtension.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using Varnel::ObjectExtension;

namespace {

// The virtual destructor makes the family polymorphic, so the real type of an object can be found
// through a Shape pointer at run time.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

} // namespace

TEST(ObjectExtensionTest, PointerLikeValuesCanBeNullPlainValuesNever) {
    int value = 0;
    const auto owner = std::make_shared<int>(1);
    std::weak_ptr<int> expired;
    {
        // The only owner dies at the end of this block, which leaves the weak pointer expired but
        // not default constructed.
        const auto temporary = std::make_shared<int>(2);
        expired = temporary;
    }

    EXPECT_TRUE(ObjectExtension::isNull(nullptr));
    EXPECT_TRUE(ObjectExtension::isNull(static_cast<int*>(nullptr)));
    EXPECT_TRUE(ObjectExtension::isNull(std::shared_ptr<int>()));
    EXPECT_TRUE(ObjectExtension::isNull(std::unique_ptr<int>()));
    EXPECT_TRUE(ObjectExtension::isNull(std::optional<int>()));
    EXPECT_TRUE(ObjectExtension::isNull(expired));
    EXPECT_TRUE(ObjectExtension::isNull(std::function<void()>()));

    EXPECT_TRUE(ObjectExtension::isNotNull(&value));
    EXPECT_TRUE(ObjectExtension::isNotNull(owner));
    EXPECT_TRUE(ObjectExtension::isNotNull(std::weak_ptr<int>(owner)));
    // A filled optional is not null even when it holds a falsy value.
    EXPECT_TRUE(ObjectExtension::isNotNull(std::optional<bool>(false)));
    // Zero, false and the empty string are values and not missing references, so they count as not
    // null.
    EXPECT_TRUE(ObjectExtension::isNotNull(0));
    EXPECT_TRUE(ObjectExtension::isNotNull(false));
    EXPECT_TRUE(ObjectExtension::isNotNull(std::string()));
}

TEST(ObjectExtensionTest, CastGivesNullForNullAndRefusesTheWrongType) {
    Circle circle;
    Shape* shape = &circle;
    Shape* none = nullptr;

    EXPECT_EQ(ObjectExtension::cast<Circle>(shape), &circle);
    EXPECT_EQ(ObjectExtension::cast<Shape>(&circle), shape);
    // Null has no type to contradict the target, so even the cast to an unrelated shape gives null
    // instead of throwing.
    EXPECT_EQ(ObjectExtension::cast<Square>(none), nullptr);
    try {
        ObjectExtension::cast<Square>(shape);
        FAIL() << "a circle was cast to a square";
    } catch (const Platform::InvalidCastException& error) {
        EXPECT_STREQ(error.what(), "Circle: can't be cast to Square.");
    }
}

TEST(ObjectExtensionTest, SharedCastKeepsOwnership) {
    const std::shared_ptr<Shape> shape = std::make_shared<Circle>();
    const std::shared_ptr<Circle> circle = ObjectExtension::cast<Circle>(shape);
    EXPECT_EQ(circle.get(), shape.get());
    // Both pointers share one control block. A new shared pointer built from the raw address would
    // leave this count at 1 and delete the circle twice.
    EXPECT_EQ(shape.use_count(), 2);
    EXPECT_EQ(ObjectExtension::cast<Circle>(std::shared_ptr<Shape>()), nullptr);
    EXPECT_THROW(ObjectExtension::cast<Square>(shape), Platform::InvalidCastException);
}

TEST(ObjectExtensionTest, EqualsNotNegatesEquality) {
    EXPECT_FALSE(ObjectExtension::equalsNot(std::string("a"), "a"));
    EXPECT_TRUE(ObjectExtension::equalsNot(1, 2));
    Circle circle;
    EXPECT_TRUE(ObjectExtension::equalsNot(static_cast<Shape*>(&circle), nullptr));
}

TEST(ObjectExtensionTest, ThrowExceptionNamesTheThrower) {
    const Square square;
    try {
        ObjectExtension::throwException<Platform::MissingReferenceException>(square, "no target");
        FAIL() << "nothing raised";
    } catch (const Platform::MissingReferenceException& error) {
        EXPECT_STREQ(error.what(), "Square: no target");
    }
}

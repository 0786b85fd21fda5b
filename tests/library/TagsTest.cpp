/*
 * Checks the mapping between tags, their numbers and their names. Spot checks fix chosen values,
 * and a loop sends each number from 0 to 21 through its name and back.
 */
#include "library/engine/Tags.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>

using Varnel::Engine::Tags;
using Varnel::Engine::TagsExtension;

TEST(TagsTest, NamesAndNumbersMatchTheSceneTagList) {
    struct Case {
        Tags tag;
        int number;
        const char* name;
    };
    // Spot checks of the values code relies on, the ends, and a long name.
    const Case cases[] = {
        {Tags::Untagged, 0, "Untagged"},
        {Tags::Player, 5, "Player"},
        {Tags::UI, 15, "UI"},
        {Tags::Ground, 16, "Ground"},
        {Tags::DestroyableEnvironment, 18, "DestroyableEnvironment"},
        {Tags::LevelElement, 21, "LevelElement"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.tag), c.number);
        EXPECT_EQ(TagsExtension::getName(c.tag), c.name);
        EXPECT_EQ(TagsExtension::parse(c.name), c.tag);
    }
    // Two tags with the same name would fail here, since parsing can return only one of them.
    for (int number = 0; number <= 21; ++number) {
        const auto tag = static_cast<Tags>(number);
        EXPECT_EQ(TagsExtension::parse(TagsExtension::getName(tag)), tag) << number;
    }
}

TEST(TagsTest, ParseIsExactAndCaseSensitive) {
    // Numbers as text are refused as well, although "16" is the value of Ground.
    for (const char* text : {"ground", "GROUND", " Ground", "Ground ", "", "16", "Nothing"}) {
        EXPECT_THROW(TagsExtension::parse(text), Platform::ArgumentException) << '"' << text << '"';
    }
}

TEST(TagsTest, ValuesOutsideTheVocabularyAreNamedByTheirNumber) {
    // A value without a name falls back to its digits, which parse doesn't accept.
    EXPECT_EQ(TagsExtension::getName(static_cast<Tags>(22)), "22");
    EXPECT_EQ(TagsExtension::getName(static_cast<Tags>(-1)), "-1");
}

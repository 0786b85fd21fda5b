/*
 * Translates between tag numbers and the tag text a scene object carries, using one name table for
 * both directions. Setting a tag writes the table's text to the object; reading it back searches
 * the table for that text. A position in the table is taken as the enum value, so the table has to
 * keep the enum's order and gain an entry with each new value.
 */
#include "library/engine/Tags.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/SceneObject.h"

#include <array>
#include <fmt/format.h>

namespace Varnel::Engine {

namespace {

// Indexed by value.
constexpr std::array<std::string_view, 22> TAG_NAMES = {
    "Untagged",
    "Respawn",
    "Finish",
    "EditorOnly",
    "MainCamera",
    "Player",
    "GameController",
    "Exit",
    "Environment",
    "Trap",
    "CameraSystem",
    "Coin",
    "Boundary",
    "LevelController",
    "MagicCube",
    "UI",
    "Ground",
    "Water",
    "DestroyableEnvironment",
    "Enemy",
    "Projectile",
    "LevelElement",
};

} // namespace

std::string TagsExtension::getName(Tags tag) {
    const auto index = static_cast<int>(tag);
    // The enum can hold numbers without a name: 21 is the last index in the table, so 22 gives
    // "22" and -1 gives "-1".
    if (index < 0 || index >= static_cast<int>(TAG_NAMES.size())) {
        return std::to_string(index);
    }
    return std::string(TAG_NAMES[static_cast<std::size_t>(index)]);
}

// The position of the match becomes the value, so "Player" at index 5 gives Tags::Player. Digit
// text is not read as an index: "22" ends in the exception.
Tags TagsExtension::parse(std::string_view name) {
    for (std::size_t i = 0; i < TAG_NAMES.size(); ++i) {
        if (TAG_NAMES[i] == name) {
            return static_cast<Tags>(i);
        }
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>("TagsExtension",
                                                                    fmt::format("\"{0}\" is not a tag name.", name));
}

void TagsExtension::setTag(Platform::SceneObject& sceneObject, Tags tag) {
    sceneObject.setTag(getName(tag));
}

Tags TagsExtension::getTag(const Platform::SceneObject& sceneObject) {
    return parse(sceneObject.tag());
}

} // namespace Varnel::Engine

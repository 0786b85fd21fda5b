#pragma once

#include <string>
#include <string_view>

namespace Platform {
class SceneObject;
}

namespace Varnel::Engine {

// The tag vocabulary of scene objects; an object's tag text is the value's name.
enum class Tags {
    Untagged = 0,
    Respawn = 1,
    Finish = 2,
    EditorOnly = 3,
    MainCamera = 4,
    Player = 5,
    GameController = 6,
    Exit = 7,
    Environment = 8,
    Trap = 9,
    CameraSystem = 10,
    Coin = 11,
    Boundary = 12,
    LevelController = 13,
    MagicCube = 14,
    UI = 15,
    Ground = 16,
    Water = 17,
    DestroyableEnvironment = 18,
    Enemy = 19,
    Projectile = 20,
    LevelElement = 21,
};

class TagsExtension {
public:
    TagsExtension() = delete;

    // The value's name; a number outside the vocabulary gives its digits.
    static std::string getName(Tags tag);
    // Exact, case-sensitive; any other text is an argument error.
    static Tags parse(std::string_view name);
    // Sets the object's tag text to the tag's name.
    static void setTag(Platform::SceneObject& sceneObject, Tags tag);
    // The tag named by the object's tag text; text outside the vocabulary is an argument error.
    static Tags getTag(const Platform::SceneObject& sceneObject);
};

} // namespace Varnel::Engine

#pragma once

#include "elements/CharacterLevelFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TestSupport {

// A shipped level with the character at the origin and the level's sound-effect controller, which
// the character's own sounds go through; counting the clips started.
class SoundedLevelTest : public CharacterLevelTest {
public:
    // The scene text: the character's spawn and the controller, then the objects and grids given
    // (JSON array items, without brackets).
    static std::string level(const std::string& objects, const std::string& grids) {
        return R"({"format": 2, "objects": [
            {"id": "spawn", "position": [0, 0.5, 0], "components": [
              {"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
            {"id": "sounds", "components": [{"type": "AudioSource"},
              {"type": "SoundFXController", "audioSource": {"id": "sounds", "type": "AudioSource"}}]},)" +
               objects + R"(], "grids": [)" + grids + "]}";
    }

protected:
    using CharacterLevelTest::CharacterLevelTest;

    int started(const std::string& clip) {
        const std::vector<std::string> clips = clipsStarted();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
};

} // namespace TestSupport

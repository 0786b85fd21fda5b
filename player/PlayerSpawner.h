#pragma once

#include "platform/serialization/Describe.h"
#include "player/Spawner.h"

#include <string>
#include <vector>

namespace Tessaro::Game::Player {

// Copies the template of the equipped character at its own place. Templates are resources paths
// whose last part is the character good's name ("Characters/Pelko" for "Pelko").
class PlayerSpawner : public Spawner {
public:
    std::vector<std::string> characterTemplates;

    static void describe(Platform::Serialization::TypeBuilder<PlayerSpawner>& type);

    std::vector<std::string>& getCharacterTemplates() { return characterTemplates; }
    void spawn() override;
};

} // namespace Tessaro::Game::Player

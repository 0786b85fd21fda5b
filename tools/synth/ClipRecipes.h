#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Tessaro::Synth {

// Every clip the game uses: its name (the file stem in content/audio/), its channels and how to
// make its mastered samples.
class ClipRecipes {
public:
    struct Recipe {
        std::string name;
        int channels = 1;
        bool loop = false;
        std::function<std::vector<float>()> render;
    };

    static const std::vector<Recipe>& all();
    // nullptr when no clip has that name.
    static const Recipe* find(const std::string& name);
    // The recipe's samples, mastered: one-shots fade in and out at their ends, loops are left whole
    // (their ends join), and both sit below full scale.
    static std::vector<float> make(const Recipe& recipe);
};

} // namespace Tessaro::Synth

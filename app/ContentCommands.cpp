#include "app/ContentCommands.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/serialization/SchemaWriter.h"

#include <algorithm>
#include <iostream>

namespace Tessaro::App {

int validateContent(Runtime& runtime, const std::vector<std::string>& files) {
    Platform::AnimationLibrary& animation = runtime.engine.findSystem<Platform::AnimationSystem>()->library();
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (paths.empty()) {
        paths = runtime.loader.contentFiles();
        const auto assets = animation.contentFiles();
        paths.insert(paths.end(), assets.begin(), assets.end());
        std::sort(paths.begin(), paths.end());
    }
    int failures = 0;
    for (const auto& path : paths) {
        try {
            if (Platform::AnimationLibrary::isAssetFile(path)) {
                animation.validate(path);
            } else {
                runtime.loader.validate(path, runtime.engine);
            }
        } catch (const std::exception& error) {
            std::cout << error.what() << "\n";
            ++failures;
        }
    }
    std::cout << paths.size() << " files checked, " << failures << (failures == 1 ? " error" : " errors") << "\n";
    return failures ? 1 : 0;
}

int printSchema(Runtime& runtime) {
    std::cout << Platform::Serialization::writeSchema(runtime.registry).dump(2) << "\n";
    return 0;
}

} // namespace Tessaro::App

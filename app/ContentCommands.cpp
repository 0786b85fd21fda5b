#include "app/ContentCommands.h"

#include "platform/serialization/SchemaWriter.h"

#include <iostream>

namespace Tessaro::App {

int validateContent(Runtime& runtime, const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    if (paths.empty()) {
        paths = runtime.loader.contentFiles();
    }
    int failures = 0;
    for (const auto& path : paths) {
        try {
            runtime.loader.validate(path, runtime.engine);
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

#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>

namespace Platform {

// The engine's log. Lines go to standard error so that a headless run's standard output stays
// machine-readable.
class Log {
public:
    static spdlog::logger& logger();

    template <class... Args>
    static void info(fmt::format_string<Args...> format, Args&&... args) {
        logger().info(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void debug(fmt::format_string<Args...> format, Args&&... args) {
        logger().debug(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void warn(fmt::format_string<Args...> format, Args&&... args) {
        logger().warn(format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        logger().error(format, std::forward<Args>(args)...);
    }

    // "trace", "debug", "info", "warn", "error", "off"; an unknown name raises ArgumentException.
    static void setLevel(const std::string& levelName);
    static void setLevel(spdlog::level::level_enum level);
    static void addSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

} // namespace Platform

/*
 * Owns the one logger the process writes through, and lets callers set its threshold by name or by
 * level and attach or detach further sinks. Each function reaches the logger through logger(),
 * which builds it on first use, so they can be called in any order.
 */
#include "platform/Log.h"

#include "platform/Errors.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace Platform {

spdlog::logger& Log::logger() {
    // A function-local static is built once even when several threads make the first call
    // together.
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("tessaro", sink);
        made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *instance;
}

void Log::setLevel(const std::string& levelName) {
    static const std::pair<const char*, spdlog::level::level_enum> names[] = {
        {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug}, {"info", spdlog::level::info},
        {"warn", spdlog::level::warn},   {"error", spdlog::level::err},   {"off", spdlog::level::off}};
    for (const auto& [name, level] : names) {
        if (levelName == name) {
            setLevel(level);
            return;
        }
    }
    throw ArgumentException("unknown log level \"" + levelName + "\" (expected trace, debug, info, warn, error, off)");
}

void Log::setLevel(spdlog::level::level_enum level) {
    logger().set_level(level);
}

void Log::addSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    logger().sinks().push_back(std::move(sink));
}

void Log::removeSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
    auto& sinks = logger().sinks();
    // remove moves the kept sinks forward and erase cuts off the tail, so a sink added twice goes
    // completely and an unknown one changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

} // namespace Platform

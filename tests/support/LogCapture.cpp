/*
 * Hooks a ring buffer into the engine's log for the lifetime of the object. Each query formats the
 * buffer's contents anew, so it sees what was logged up to that call.
 */
#include "support/LogCapture.h"

#include "platform/Log.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    Platform::Log::addSink(sink_);
}

LogCapture::LogCapture(spdlog::level::level_enum level) : LogCapture() {
    // Remembered for the destructor; with the other constructor it stays empty and the destructor
    // leaves the level alone.
    levelBefore_ = Platform::Log::logger().level();
    Platform::Log::setLevel(level);
}

LogCapture::~LogCapture() {
    Platform::Log::removeSink(sink_);
    if (levelBefore_) {
        Platform::Log::setLevel(*levelBefore_);
    }
}

std::vector<std::string> LogCapture::lines() const {
    return sink_->last_formatted();
}

std::string LogCapture::lineWith(const std::vector<std::string>& parts) const {
    for (const auto& line : lines()) {
        // With no parts given, the oldest line held matches.
        if (std::all_of(parts.begin(), parts.end(),
                        [&](const std::string& part) { return line.find(part) != std::string::npos; })) {
            return line;
        }
    }
    return {};
}

bool LogCapture::any(const std::string& part) const {
    return count(part) > 0;
}

int LogCapture::count(const std::string& part) const {
    // Kept in a local so that begin and end belong to the same vector; a line holding the part
    // twice counts once.
    const auto all = lines();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

} // namespace TestSupport

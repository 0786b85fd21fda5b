/*
 * Captures log output in memory by adding a sink to the platform log, so a test creates it before
 * the action it watches and searches the lines afterwards.
 */
#pragma once

#include "platform/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace StoreTesting {

// Collects the log lines written while it lives.
class LogCapture {
public:
    // The ring holds 64 lines, and later ones push out the oldest.
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) { Platform::Log::addSink(sink_); }
    ~LogCapture() { Platform::Log::removeSink(sink_); }
    // A copy would share the sink, and the first destructor to run would detach it for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The first line holding every part, or empty.
    std::string lineWith(const std::vector<std::string>& parts) const {
        for (const auto& line : sink_->last_formatted()) {
            if (std::all_of(parts.begin(), parts.end(),
                            [&](const std::string& part) { return line.find(part) != std::string::npos; })) {
                return line;
            }
        }
        return {};
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

} // namespace StoreTesting

#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Collects the engine's log lines written while it lives, the latest 64 of them.
class LogCapture {
public:
    LogCapture();
    // Also lets the log write from `level` up while it lives, for tests of debug lines.
    explicit LogCapture(spdlog::level::level_enum level);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // The first line holding every part, or empty.
    std::string lineWith(const std::vector<std::string>& parts) const;
    bool any(const std::string& part) const;
    // How many lines hold the part.
    int count(const std::string& part) const;

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
    std::optional<spdlog::level::level_enum> levelBefore_;
};

} // namespace TestSupport

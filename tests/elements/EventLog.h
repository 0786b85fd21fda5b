#pragma once

#include "platform/Engine.h"
#include "platform/Event.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// Events of a piece by name, in the order they came, with the game time of each.
class EventLog {
public:
    explicit EventLog(Platform::Engine& engine) : engine_(engine) {}

    void connect(Platform::SceneEvent<>& event, const char* name) {
        connections_ += event.addListener([this, name] {
            names.emplace_back(name);
            times.push_back(engine_.time().time());
        });
    }
    std::vector<std::string> take() {
        times.clear();
        return std::exchange(names, {});
    }
    // Game time of the n-th event of that name (from 0); -1 when there is none.
    double timeOf(const std::string& name, int n = 0) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name && n-- == 0) {
                return times[i];
            }
        }
        return -1.0;
    }

    std::vector<std::string> names;
    std::vector<double> times;

private:
    Platform::Engine& engine_;
    Platform::Connections connections_;
};

} // namespace TestSupport

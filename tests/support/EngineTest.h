#pragma once

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport {

// A fresh engine per test, run with fixed 1/60 s frames unless a test says otherwise.
class EngineTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    // Subscriptions a test makes live as long as the test.
    Platform::Connections connections;

    void frame(float seconds = 1.0f / 60.0f) { engine.runFrame(seconds); }
    void frames(int count, float seconds = 1.0f / 60.0f) { engine.runFrames(count, seconds); }
    Platform::Scene& scene() { return *engine.scenes().activeScene(); }
    Platform::SceneObject& object(const std::string& name = "object") { return engine.createObject(name); }
};

} // namespace TestSupport

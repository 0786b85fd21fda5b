// Engine core costs against the 16.7 ms frame of 60 frames per second.
//   build/release/bin/tessaro_bench --benchmark_filter=Engine
#include "platform/Engine.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// Shared by all three benchmarks; their names and budgets speak of ten thousand, so they belong
// with this value.
constexpr int Count = 10000;

// Does as little as possible in its frame hook, so the measured time is mostly the engine's cost
// of calling it.
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void onFrame() override { ++ticks; }
};

// Overrides no hooks: it serves as an owner for routines and as a minimal component for the create
// and destroy run.
class Host : public Component {};

// Never finishes, so the number of waiting routines stays constant from frame to frame. All of
// them add to the same counter through the reference, so one round of 10,000 routines raises it by
// 10,000.
Routine loopForever(int& resumes) {
    for (;;) {
        co_await Wait::nextFrame();
        ++resumes;
    }
}

// Budget: 0.5 ms per frame.
void EngineFrameWithTenThousandFrameHooks(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < Count; ++i) {
        engine.createObject("ticker").addComponent<Ticker>();
    }
    engine.runFrame(1.0f / 60.0f); // starts them
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
    }
    state.counters["components"] = Count;
}
BENCHMARK(EngineFrameWithTenThousandFrameHooks)->Unit(benchmark::kMillisecond);

// Budget: 1 ms per frame.
void EngineFrameResumingTenThousandRoutines(benchmark::State& state) {
    Engine engine;
    int resumes = 0;
    Host& host = engine.createObject("host").addComponent<Host>();
    for (int i = 0; i < Count; ++i) {
        // All routines belong to one component, so the run measures resuming them rather than
        // visiting many objects.
        host.startRoutine(loopForever(resumes));
    }
    // Run before timing begins, to keep the first frame after the start out of the measurement.
    engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
    }
    state.counters["routines"] = Count;
    // A total below 10,000 means at least one routine never resumed, so the timing would not show
    // the intended work.
    if (resumes < Count) {
        state.SkipWithError("routines did not resume");
    }
}
BENCHMARK(EngineFrameResumingTenThousandRoutines)->Unit(benchmark::kMillisecond);

// Budget: 10 ms for all of it.
void EngineCreateAndDestroyTenThousandObjects(benchmark::State& state) {
    Engine engine;
    std::vector<SceneObject*> made;
    // Reserved once outside the timed loop; clear() keeps the capacity, so the vector does not
    // reallocate while being measured.
    made.reserve(Count);
    for (auto _ : state) {
        // The pointers from the previous round refer to destroyed objects and must go before new
        // ones are added.
        made.clear();
        for (int i = 0; i < Count; ++i) {
            SceneObject& object = engine.createObject("block");
            object.addComponent<Host>();
            made.push_back(&object);
        }
        for (SceneObject* object : made) {
            engine.destroy(*object);
        }
        // Part of the timed loop, so the teardown counts towards the result and does not pile up
        // across iterations.
        engine.runFrame(1.0f / 60.0f); // teardown at the end of the frame
    }
    state.counters["objects"] = Count;
}
BENCHMARK(EngineCreateAndDestroyTenThousandObjects)->Unit(benchmark::kMillisecond);

} // namespace

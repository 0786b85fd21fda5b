// Scene scripting under load: 2,000 trigger event modules raising on every physics step, 500
// acceptors filtering them. Budget: ≤ 0.2 ms of scripting per physics step, release build.
//   build/release/bin/tessaro_bench --benchmark_filter=Scripting
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "scripting/eventmodule/acceptor/SceneObjectAcceptorModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace Tessaro::EventModule;

namespace {

void ScriptingTriggerModulesPerStep(benchmark::State& state) {
    Engine engine;
    Connections connections;
    SceneObject& player = engine.createObject("Pelko");
    player.setTag("Player");
    Collider& body = player.addComponent<Collider>();

    std::vector<Physics::TriggerStayEventModule*> modules;
    int accepted = 0;
    for (int zone = 0; zone < 500; ++zone) {
        SceneObject& object = engine.createObject("zone");
        object.setActive(false); // fields first, then the creation hooks
        for (int i = 0; i < 4; ++i) {
            modules.push_back(&object.addComponent<Physics::TriggerStayEventModule>());
        }
        auto& acceptor = object.addComponent<Acceptor::SceneObjectAcceptorModule>();
        acceptor.eventModule = *modules.back();
        acceptor.requiresTag = true;
        acceptor.requiredTags = {Varnel::Engine::Tags::Player};
        connections += acceptor.getEvent().addListener([&accepted] { ++accepted; });
        object.setActive(true);
    }
    // What the physics does for each overlapping pair after a step: the stay callback.
    for (auto _ : state) {
        for (auto* module : modules) {
            module->onTriggerStay(body);
        }
    }
    state.counters["modules"] = static_cast<double>(modules.size());
    state.counters["accepted_per_step"] = accepted / static_cast<double>(state.iterations());
}
BENCHMARK(ScriptingTriggerModulesPerStep)->Unit(benchmark::kMicrosecond);

} // namespace

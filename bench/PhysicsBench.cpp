// Block physics costs on synthetic levels, release build:
//   build/helper-release/bin/tessaro_bench --benchmark_filter=Physics
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Platform;

namespace {

// A small deterministic generator, so every run measures the same level and the same queries.
class Sequence {
public:
    float next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    std::uint64_t state_ = 12345;
};

const glm::vec3 Directions[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

// A floor of width × depth unit blocks (top at y = 0) with a pen of wall blocks on it (a square
// ring, side inner + 2) and pillars inside it up to the wall count, and bodies sliding inside the
// pen along the four axis directions at 4 to 8 units per second; a body stopped by a wall or
// another body turns.
class Level {
public:
    Level(int width, int depth, int inner, int walls, int bodies) : world_(engine_.addSystem<PhysicsWorld>()) {
        for (int x = 0; x < width; ++x) {
            for (int z = 0; z < depth; ++z) {
                box({x + 0.5f, -0.5f, z + 0.5f}, glm::vec3(1.0f));
            }
        }
        int placed = 0;
        const auto wall = [&](int x, int z) {
            box({x + 0.5f, 0.5f, z + 0.5f}, glm::vec3(1.0f));
            ++placed;
        };
        const int lo = 1;
        const int hi = lo + inner + 1;
        for (int i = lo; i <= hi; ++i) {
            wall(i, lo);
            wall(i, hi);
        }
        for (int i = lo + 1; i < hi; ++i) {
            wall(lo, i);
            wall(hi, i);
        }
        for (int i = 0; placed < walls; ++i) {
            wall(lo + 4 + (i * 7) % (inner - 6), lo + 4 + (i * 11) % (inner - 6));
        }
        for (int i = 0; i < bodies; ++i) {
            const glm::vec3 at(static_cast<float>(lo + 1) + sequence_.between(0.5f, static_cast<float>(inner) - 0.5f),
                               0.45f,
                               static_cast<float>(lo + 1) + sequence_.between(0.5f, static_cast<float>(inner) - 0.5f));
            RigidBody& body = box(at, glm::vec3(0.9f)).sceneObject().addComponent<RigidBody>();
            body.setVelocity(Directions[i % 4] * sequence_.between(4.0f, 8.0f));
            bodies_.push_back(&body);
        }
        for (int i = 0; i < 10; ++i) {
            step(); // settle, so the measurement sees steady motion
        }
    }

    void step() {
        world_.simulatePhysics(0.02f);
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            RigidBody& body = *bodies_[i];
            const glm::vec3 v = body.velocity();
            if (v.x == 0 && v.z == 0) {
                body.setVelocity(Directions[(i + ++turns_) % 4] * 6.0f);
            }
        }
    }
    PhysicsWorld& world() { return world_; }
    // The measurement only means something while every body still slides on the floor.
    bool intact() const {
        return std::all_of(bodies_.begin(), bodies_.end(), [](const RigidBody* body) {
            const glm::vec3 at = body->position();
            return at.y == 0.45f && at.x > 0 && at.x < 64 && at.z > 0 && at.z < 64;
        });
    }
    Sequence& sequence() { return sequence_; }

private:
    Collider& box(const glm::vec3& center, const glm::vec3& size) {
        SceneObject& object = engine_.createObject("box");
        object.transform().setPosition(center);
        auto& collider = object.addComponent<Collider>();
        collider.setSize(size);
        return collider;
    }

    Engine engine_;
    PhysicsWorld& world_;
    Sequence sequence_;
    std::vector<RigidBody*> bodies_;
    std::size_t turns_ = 0;
};

// Budget: 0.2 ms per step (64 × 64 floor, 200 wall blocks, 30 bodies in motion).
void PhysicsStepSyntheticLevel(benchmark::State& state) {
    Level level(64, 64, 48, 200, 30);
    for (auto _ : state) {
        level.step();
    }
    if (!level.intact()) {
        state.SkipWithError("a body left the floor");
    }
    state.counters["colliders"] = static_cast<double>(level.world().colliderCount());
}
BENCHMARK(PhysicsStepSyntheticLevel)->Unit(benchmark::kMicrosecond);

// Budget: at least 1,000,000 ray casts per second. A mix of what the game casts: short ground rays,
// head-height rays along the axes, and pointer rays from a camera above down onto the floor.
void PhysicsRaycasts(benchmark::State& state) {
    Level level(64, 64, 48, 200, 30);
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
        float length;
    };
    std::vector<Ray> rays;
    Sequence& random = level.sequence();
    for (int i = 0; i < 1024; ++i) {
        const glm::vec3 at(random.between(1.0f, 63.0f), 0.0f, random.between(1.0f, 63.0f));
        switch (i % 3) {
        case 0:
            rays.push_back({at + glm::vec3(0.0f, 0.5f, 0.0f), {0, -1, 0}, 0.55f});
            break;
        case 1:
            rays.push_back({at + glm::vec3(0.0f, 0.5f, 0.0f), Directions[i % 4], 10.0f});
            break;
        default:
            rays.push_back({at + glm::vec3(-4.0f, 12.0f, -6.0f), glm::normalize(glm::vec3(4.0f, -12.0f, 6.0f)),
                            PhysicsWorld::Unlimited});
            break;
        }
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            hits += level.world().raycast(ray.origin, ray.direction, ray.length) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rays.size()));
}
BENCHMARK(PhysicsRaycasts)->Unit(benchmark::kMicrosecond);

// Budget: at least 500,000 box sweeps of 0.5 units per second: the head and push-box casts, a box
// 0.9 across (0.09 thick along the sweep) half a unit ahead along an axis, just above the floor.
void PhysicsBoxSweeps(benchmark::State& state) {
    Level level(64, 64, 48, 200, 30);
    struct Sweep {
        glm::vec3 center;
        glm::vec3 half;
        glm::vec3 direction;
    };
    std::vector<Sweep> sweeps;
    Sequence& random = level.sequence();
    for (int i = 0; i < 1024; ++i) {
        const glm::vec3 direction = Directions[i % 4];
        const glm::vec3 half = glm::vec3(0.45f) * (glm::vec3(1.0f) - 0.9f * glm::abs(direction));
        sweeps.push_back({{random.between(1.0f, 63.0f), 0.5f, random.between(1.0f, 63.0f)}, half, direction});
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const Sweep& sweep : sweeps) {
            hits +=
                level.world().boxCast(sweep.center, sweep.half, sweep.direction, 0.5f, Layers::AllLayers, true) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * sweeps.size()));
}
BENCHMARK(PhysicsBoxSweeps)->Unit(benchmark::kMicrosecond);

// Budget: a step over a 16,000-block floor costs at most twice one over a 1,000-block floor, with
// the same pen and the same 30 bodies in motion: static blocks cost nothing until something comes
// near them.
void PhysicsStepByFloorSize(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const int depth = blocks == 16000 ? 100 : 25;
    Level level(blocks / depth, depth, 20, 88, 30);
    for (auto _ : state) {
        level.step();
    }
    if (!level.intact()) {
        state.SkipWithError("a body left the floor");
    }
    state.counters["floor blocks"] = blocks;
}
BENCHMARK(PhysicsStepByFloorSize)->Arg(1000)->Arg(16000)->Unit(benchmark::kMicrosecond);

} // namespace

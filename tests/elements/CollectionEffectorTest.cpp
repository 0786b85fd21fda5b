/*
 * Cubes are collected in scenes written as JSON, and the tests follow the visual copies and sounds
 * that two kinds of effector produce. The mesh effector hides the mesh, lets a copy of it fly
 * along three animations and then starts a particle burst and a second sound; the particle
 * effector starts its burst at once and delays the second sound. Copies appear as root objects,
 * which is how the tests find them beside the originals, which are children of the cube. Frames of
 * 0.1 s are counted to look just before and just after each expected moment.
 */
#include "support/ContentFixture.h"

#include "audio/GlobalSoundEffectSource.h"
#include "elements/CollectableMeshEffector.h"
#include "elements/CollectableParticleEffector.h"
#include "elements/MagicCube.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Game::CollectableMeshEffector;
using Tessaro::Game::CollectableParticleEffector;
using Tessaro::Game::MagicCube;

namespace {

// A straight line from 0 to 1, so progress equals the share of time gone by. The numbers checked
// in mid-flight depend on that.
constexpr const char* linear = R"([[0, 0, 1, 1], [1, 1, 1, 1]])";

// A cube at (2, 0.5, 3) whose mesh (with a gem on top) flies from height 0.5 to 2.5 in 0.5 s,
// spinning a quarter turn and shrinking to nothing; the burst sits 2 above the cube.
std::string meshCube(const std::string& id, const std::string& extra) {
    // All ids derive from the one given: "cube" yields "cube-mesh", "cube-gem" and "cube-burst".
    // One mesh serves as both the mesh to hide and the one to animate. The extra text is put
    // behind the effector's last field, so it has to begin with a comma when it is not empty.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [2, 0.5, 3], "components": [
        {"type": "MagicCube"},
        {"type": "AudioSource"},
        {"type": "CollectableMeshEffector", "collectableMesh": ")" +
           id + R"(-mesh", "animationMesh": ")" + id + R"(-mesh",
         "particleSystemDestroyDelay": 1, "collectionSound": {"clip": "ding"}, "explosionSound": {"clip": "pop"},
         "scaleAnimation": {"from": 1, "to": 0, "time": 0.5, "normalizedCurve": )" +
           linear + R"(},
         "yRotationAnimation": {"from": 0, "to": 90, "time": 0.5, "normalizedCurve": )" +
           linear + R"(},
         "yPositionAnimation": {"from": 0.5, "to": 2.5, "time": 0.5, "normalizedCurve": )" +
           linear + "}" + extra + R"(}],
      "children": [
        {"id": ")" +
           id +
           R"(-mesh", "name": "Mesh", "scale": [0.5, 0.2, 0.5],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#FFC83D"}],
         "children": [{"id": ")" +
           id + R"(-gem", "name": "Gem", "position": [0, 1, 0], "components": [{"type": "MeshRenderer"}]}]},
        {"id": ")" +
           id + R"(-burst", "name": "Burst", "position": [0, 2, 0],
         "components": [{"type": "ParticleSystem", "duration": 0.2, "burstCount": 5, "emissionRate": 0}]}]})";
}

class CollectionEffectorTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        for (const char* name : {"ding", "pop"}) {
            audio().clips().add(AudioClip(name, 1, 48000, std::vector<float>(480, 0.5f)));
        }
        writeTemplate("SceneObjectSingletons/GlobalSoundEffectAudioSource",
                      R"({"format": 2, "root": {"id": "source", "name": "Global",
                          "components": [{"type": "AudioSource"}]}})");
    }

    void loadObjects(const std::string& objects) {
        writeScene("Cubes", R"({"format": 2, "objects": [)" + objects + "]}");
        ASSERT_EQ(load("Cubes"), "");
        // Missing references are reported when the first frame runs, not by load, so the error
        // check has to come after it.
        frame(0.1f);
        ASSERT_TRUE(engine.reportedErrors().empty()) << engine.reportedErrors().front();
    }
    MagicCube& cube(const std::string& name) {
        for (MagicCube* found : engine.findObjectsOfType<MagicCube>()) {
            if (found->sceneObject().name() == name) {
                return *found;
            }
        }
        throw std::runtime_error("no cube " + name);
    }
    // Active root objects named so, but for the given one.
    std::vector<SceneObject*> rootsNamed(const std::string& name) {
        std::vector<SceneObject*> found;
        // Looks through all scenes, so a copy is found whichever one it was put in. Objects
        // already marked as destroyed are left out.
        for (Scene* each : engine.scenes().allScenes()) {
            for (const auto& root : each->roots()) {
                if (root->name() == name && !root->isDestroyed()) {
                    found.push_back(root.get());
                }
            }
        }
        return found;
    }
};

TEST_F(CollectionEffectorTest, TheMeshFliesAsAPictureAndBurstsWhereItsFlightEnds) {
    loadObjects(meshCube("cube", R"(, "explosionParticleSystem": {"id": "cube-burst", "type": "ParticleSystem"},
                                      "audioSource": {"id": "cube", "type": "AudioSource"})"));
    MagicCube& piece = cube("cube");
    SceneObject& mesh = piece.sceneObject().child(0);
    piece.collect();

    EXPECT_FALSE(mesh.activeSelf());
    // The original mesh is a child of the cube and so is not counted; the one root of that name is
    // the copy.
    const std::vector<SceneObject*> copies = rootsNamed("Mesh");
    ASSERT_EQ(copies.size(), 1u);
    const SceneObject& copy = *copies[0];
    EXPECT_EQ(copy.transform().position(), glm::vec3(2, 0.5f, 3));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(0.5f, 0.2f, 0.5f));
    ASSERT_EQ(copy.childCount(), 1u);
    // The gem names no mesh in the scene and so has the Cube default. Finding it here shows that
    // the copy includes the children of the mesh.
    EXPECT_EQ(copy.child(0).getComponent<MeshRenderer>()->mesh(), PrimitiveMesh::Cube);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->mesh(), PrimitiveMesh::Cylinder);
    EXPECT_EQ(copy.getComponent<MagicCube>(), nullptr) << "no behaviour comes along";
    EXPECT_EQ(startedVoices(), std::vector<std::string>{"cube:ding"});

    frames(2, 0.1f); // 0.2 s into the flight
    // After 0.2 s of 0.5 s the progress is 0.4: the height is 0.5 + 0.4 * 2 = 1.3, the scale 0.5 *
    // (1 - 0.4) = 0.3 and the turn 0.4 * 90 = 36 degrees.
    EXPECT_NEAR(copy.transform().position().y, 1.3f, 1e-4f);
    EXPECT_FLOAT_EQ(copy.transform().position().x, 2.0f);
    EXPECT_NEAR(copy.transform().localScale().x, 0.3f, 1e-4f);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 36.0f, 1e-2f);
    EXPECT_TRUE(rootsNamed("Burst").empty());

    // Now 0.6 s since the collection, a little past the 0.5 s flight.
    frames(4, 0.1f); // past the flight's end
    const std::vector<SceneObject*> bursts = rootsNamed("Burst");
    ASSERT_EQ(bursts.size(), 1u);
    // The burst object sits 2 above the cube at height 0.5, which gives 2.5, the same height at
    // which the flight ends.
    EXPECT_EQ(bursts[0]->transform().position(), glm::vec3(2, 2.5f, 3)) << "at the burst's own place";
    EXPECT_TRUE(bursts[0]->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(startedVoices(), (std::vector<std::string>{"cube:ding", "cube:pop"}));
    EXPECT_EQ(rootsNamed("Mesh").size(), 1u) << "the flying copy stays";

    // This reaches 1.4 s after the collection, less than a second after the burst began; the three
    // frames below go to 1.7 s, beyond its one-second delay.
    frames(8, 0.1f);
    EXPECT_EQ(rootsNamed("Burst").size(), 1u);
    frames(3, 0.1f);
    EXPECT_TRUE(rootsNamed("Burst").empty()) << "destroyed a second after the burst";
}

TEST_F(CollectionEffectorTest, TheMeshEffectorFallsBackToTheGlobalSourceAndIgnoresCollectionsWhileDisabled) {
    loadObjects(meshCube("cube", R"(, "explosionParticleSystem": {"id": "cube-burst", "type": "ParticleSystem"})"));
    MagicCube& piece = cube("cube");
    auto& effector = *piece.sceneObject().getComponent<CollectableMeshEffector>();
    // The scene names no audio source for this cube, so the effector has filled the empty
    // reference with the global one by the end of the first frame.
    EXPECT_EQ(effector.audioSource.get(), Tessaro::GlobalSoundEffectSource::Instance().AudioSource());

    effector.setEnabled(false);
    piece.collect();
    // The cube itself is collected as usual; it is just the effector that stays out, leaving the
    // mesh visible and making neither copy nor sound.
    EXPECT_TRUE(piece.Collected());
    EXPECT_TRUE(piece.sceneObject().child(0).activeSelf());
    EXPECT_TRUE(rootsNamed("Mesh").empty());
    EXPECT_TRUE(startedVoices().empty());

    effector.setEnabled(true);
    // The collected state is cleared so that the next collect starts from an uncollected cube,
    // this time with the effector enabled.
    piece.setCollected(false);
    piece.collect();
    EXPECT_EQ(startedVoices(), std::vector<std::string>{"Global:ding"});
}

TEST_F(CollectionEffectorTest, ParticleBurstAtThePieceWithTheSecondSoundDelayedAndTheCopyDestroyed) {
    loadObjects(R"({"id": "cube", "name": "cube", "position": [4, 0.5, 0], "components": [
        {"type": "MagicCube"},
        {"type": "CollectableParticleEffector", "collectableMesh": "mesh",
         "collectectedParticleSystem": {"id": "sparks", "type": "ParticleSystem"}, "particleSystemDestroyDelay": 1,
         "collectionSound": {"clip": "ding"}, "explosionSound": {"clip": "pop"}, "explosionSoundDelay": 0.3}],
      "children": [
        {"id": "mesh", "components": [{"type": "MeshRenderer"}]},
        {"id": "sparks", "name": "Sparks", "position": [0, 3, 0], "rotation": [0, 90, 0],
         "components": [{"type": "ParticleSystem", "duration": 2}]}]})");
    MagicCube& piece = cube("cube");
    piece.collect();

    EXPECT_FALSE(piece.sceneObject().child(0).activeSelf());
    EXPECT_EQ(startedVoices(), std::vector<std::string>{"Global:ding"});
    const std::vector<SceneObject*> copies = rootsNamed("Sparks");
    ASSERT_EQ(copies.size(), 1u);
    // The template sits 3 above the cube, but the copy goes to the cube's own position and takes
    // over just the template's rotation.
    EXPECT_EQ(copies[0]->transform().position(), glm::vec3(4, 0.5f, 0)) << "at the piece";
    EXPECT_NEAR(copies[0]->transform().eulerAngles().y, 90.0f, 1e-3f) << "turned like the template";
    EXPECT_TRUE(copies[0]->getComponent<ParticleSystem>()->isPlaying());

    // The second sound is due after 0.3 s: at 0.2 s it has not started, and at 0.4 s it has.
    frames(2, 0.1f);
    EXPECT_EQ(startedVoices().size(), 1u);
    frames(2, 0.1f);
    EXPECT_EQ(startedVoices(), (std::vector<std::string>{"Global:ding", "Global:pop"}));
    // At 0.9 s the copy is still there, and at 1.1 s it is gone. The particle system itself would
    // run for 2 s, so it is the destroy delay of 1 s that removes it.
    frames(5, 0.1f);
    EXPECT_EQ(rootsNamed("Sparks").size(), 1u);
    frames(2, 0.1f);
    EXPECT_TRUE(rootsNamed("Sparks").empty());
}

TEST_F(CollectionEffectorTest, EffectorsWithoutTheirObjectsFailBeforeTheFirstFrame) {
    // The first cube lacks its burst reference, and the second object's effector has none of its
    // fields. Each effector stops at the first thing it misses, so there is one error apiece, in
    // the order of the objects.
    writeScene("Cubes", R"({"format": 2, "objects": [)" + meshCube("cube", "") + R"(,
        {"id": "plain", "components": [{"type": "MagicCube"}, {"type": "CollectableParticleEffector"}]}]})");
    ASSERT_EQ(load("Cubes"), "");
    frame();
    EXPECT_EQ(
        engine.reportedErrors(),
        (std::vector<std::string>{
            "MissingReferenceException: CollectableMeshEffector: explosionParticleSystem is required but is "
            "missing",
            "MissingReferenceException: CollectableParticleEffector: collectableMesh is required but is missing"}));
}

} // namespace

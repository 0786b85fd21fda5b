/*
 * Sets up a screen and a main camera, and offers shape to place renderers, so that draw list tests
 * can build a list without a scene file. SetUp has to run before a test builds from
 * Camera::main(), so a derived fixture with its own SetUp must call this one first.
 */
#pragma once

#include "app/render/DrawList.h"
#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "support/EngineTest.h"

#include <glm/glm.hpp>

namespace AppTesting {

// A main camera above and in front of the origin, looking down at it, and shapes made in code.
class DrawListFixture : public TestSupport::EngineTest {
protected:
    Tessaro::App::DrawList list;

    void SetUp() override {
        Platform::Screen::setSize({640, 360});
        Platform::SceneObject& rig = object("camera");
        rig.setTag("MainCamera");
        rig.transform().setPosition({0, 10, -10});
        // Ten up and ten back, so a pitch of 45 degrees points straight at the origin.
        rig.transform().setEulerAngles({45, 0, 0});
        rig.addComponent<Platform::Camera>();
    }
    Platform::MeshRenderer& shape(const glm::vec3& position, const glm::vec3& angles = glm::vec3(0),
                                  const glm::vec3& scale = glm::vec3(1),
                                  Platform::PrimitiveMesh mesh = Platform::PrimitiveMesh::Cube, float alpha = 1.0f) {
        Platform::SceneObject& made = object("shape");
        made.transform().setPosition(position);
        made.transform().setEulerAngles(angles);
        made.transform().setLocalScale(scale);
        auto& renderer = made.addComponent<Platform::MeshRenderer>();
        renderer.setMesh(mesh);
        // White throughout; an alpha below 1 makes the shape see-through.
        renderer.setColor({1, 1, 1, alpha});
        return renderer;
    }
};

} // namespace AppTesting

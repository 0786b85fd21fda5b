#pragma once

#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace UiTesting {

// Counts the clicks its object takes and keeps the last press's data.
class ClickCounter : public Platform::Component {
public:
    int clicks = 0;
    Platform::PointerEventData pressed;
    void onPointerDown(Platform::PointerEventData& data) override { pressed = data; }
    void onPointerClick(Platform::PointerEventData&) override { ++clicks; }
};

// An 800 x 600 screen with a canvas of the same reference size (scale 1, so canvas units are
// pixels) and a pointer layer whose world ray meets nothing unless a test says otherwise.
class UiTest : public TestSupport::EngineTest {
protected:
    Platform::PointerInput* pointer = nullptr;
    Platform::Canvas* canvas = nullptr;

    void SetUp() override {
        Platform::Screen::setSize({800, 600});
        pointer = &engine.addSystem<Platform::PointerInput>();
        pointer->setRaycaster([](const Platform::Ray&, std::uint32_t) { return std::nullopt; });
        Platform::SceneObject& root = object("canvas");
        canvas = &root.addComponent<Platform::Canvas>();
        canvas->referenceResolution = {800, 600};
    }

    // A child placed by its bottom-left corner in its parent's bottom-left corner.
    Platform::SceneObject& place(Platform::SceneObject& parent, const std::string& name, glm::vec2 position,
                                 glm::vec2 size) {
        Platform::SceneObject& made = parent.createChild(name);
        Platform::RectTransform& layout = made.addComponent<Platform::RectTransform>();
        layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
        layout.size = size;
        layout.offset = position;
        return made;
    }
    Platform::SceneObject& place(const std::string& name, glm::vec2 position, glm::vec2 size) {
        return place(canvas->sceneObject(), name, position, size);
    }

    // A count of a button's clicks, for as long as the test runs.
    int* clicks(Platform::Button& target) {
        auto counter = std::make_shared<int>(0);
        counters_.push_back(counter);
        connections += target.OnClick().addListener([counter] { ++*counter; });
        return counter.get();
    }

    void tap(glm::vec2 at) {
        pointer->press(0, at);
        pointer->release(0, at);
        frame();
    }
    void drag(glm::vec2 from, glm::vec2 to) {
        pointer->press(0, from);
        pointer->move(0, to);
        pointer->release(0, to);
        frame();
    }

private:
    std::vector<std::shared_ptr<int>> counters_;
};

} // namespace UiTesting

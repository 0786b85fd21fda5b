/*
 * Works out each frame which renderers the active cameras see and tells their objects' components
 * when that changes. A pass collects the views, settles resting renderers cell by cell and movers
 * one by one, adds the seen renderers that left the index, then delivers. Until delivery changes
 * are only queued, so no callback runs while cells and movers are being walked. If the index goes
 * away, the next pass fetches it from the engine and listens again.
 */
#include "platform/rendering/VisibilitySystem.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

#include <algorithm>

namespace Platform {

VisibilitySystem::VisibilitySystem() {
    if (Engine* engine = Engine::currentOrNull()) {
        index_ = &engine->service<RendererIndex>();
        index_->addListener(*this);
    }
}

VisibilitySystem::~VisibilitySystem() {
    if (index_) {
        index_->removeListener(*this);
    }
}

void VisibilitySystem::rendererLeft(std::uint32_t id) {
    Renderer* renderer = index_->entry(id).renderer;
    if (renderer->visible_) {
        // Held as a Ref because the renderer may be destroyed before the next pass.
        leftWhileSeen_.emplace_back(*renderer);
    }
}

RendererIndex::Side VisibilitySystem::sideOf(const Bounds& bounds) const {
    // Inside one view is seen; out of all of them is not.
    bool crossing = false;
    for (const Planes& view : views_) {
        switch (RendererIndex::sideOf(view, bounds)) {
        case RendererIndex::Side::Inside:
            return RendererIndex::Side::Inside;
        case RendererIndex::Side::Crossing:
            crossing = true;
            break;
        case RendererIndex::Side::Outside:
            break;
        }
    }
    // With no active camera nothing crosses, so everything is outside.
    return crossing ? RendererIndex::Side::Crossing : RendererIndex::Side::Outside;
}

void VisibilitySystem::settle(std::uint32_t id, bool visible) {
    const RendererIndex::Entry& entry = index_->entry(id);
    // Compared with the last delivered state, so an unchanged renderer queues nothing.
    if (entry.renderer->visible_ != visible) {
        changes_.push_back({entry.order, Ref<Renderer>(*entry.renderer), visible});
    }
}

void VisibilitySystem::render() {
    if (!index_) {
        index_ = &engine().service<RendererIndex>();
        index_->addListener(*this);
    }
    std::vector<Planes> views;
    for (Camera* camera : engine().service<EnabledList<Camera>>().items()) {
        if (camera->isActiveAndEnabled()) {
            views.push_back(camera->frustum().planes);
        }
    }
    const bool viewsMoved = views != views_;
    views_ = std::move(views);

    const std::vector<RendererIndex::Cell>& cells = index_->cells();
    // Matches the index's cells by position; a new cell starts as not known and so gets a full
    // look.
    cells_.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const RendererIndex::Cell& cell = cells[i];
        CellState& state = cells_[i];
        if (state.known && !viewsMoved && state.version == cell.version) {
            continue; // nothing in it nor any view changed: its members stand as they are
        }
        const RendererIndex::Side side = sideOf(cell.bounds);
        // A camera may turn while a cell stays wholly in view, and its members then need no look.
        // A crossing cell gets no such shortcut, as any member may have changed sides.
        const bool sameWhole =
            state.known && state.version == cell.version && state.side == side && side != RendererIndex::Side::Crossing;
        state = {cell.version, side, true};
        if (sameWhole) {
            continue; // still wholly in view, or wholly out of it
        }
        for (const std::uint32_t id : cell.members) {
            const bool visible = side == RendererIndex::Side::Crossing
                                     ? sideOf(index_->entry(id).bounds) != RendererIndex::Side::Outside
                                     : side == RendererIndex::Side::Inside;
            settle(id, visible);
        }
    }
    // Movers belong to no cell and have no version to compare, so each is tested every pass.
    for (const std::uint32_t id : index_->movers()) {
        settle(id, sideOf(index_->boundsOf(id)) != RendererIndex::Side::Outside);
    }
    // The list is emptied here, so renderers switched off by the callbacks below wait for the next
    // pass.
    for (const Ref<Renderer>& gone : std::exchange(leftWhileSeen_, {})) {
        // Destroyed ones go without a word; switched back on, the index has it again.
        if (Renderer* renderer = gone.get(); renderer && !renderer->isActiveAndEnabled() && renderer->visible_) {
            // Order 0 puts these ahead of renderers still in the index, whose orders start at 1.
            // One that left twice is queued twice, and deliver skips the second.
            changes_.push_back({0, gone, false});
        }
    }
    deliver();
}

void VisibilitySystem::deliver() {
    Engine& owner = engine();
    std::vector<Change> changes = std::exchange(changes_, {});
    // Stable, so that those sharing order 0 keep the order they left in.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.order < b.order; });
    for (const Change& change : changes) {
        Renderer* renderer = change.renderer.get();
        if (!renderer || renderer->visible_ == change.visible) {
            continue; // gone, or settled by a callback before it
        }
        // Set before the callbacks, so that isVisible already gives the new answer inside them.
        renderer->visible_ = change.visible;
        for (Component* component : renderer->sceneObject().getComponents<Component>()) {
            owner.guarded(component, change.visible ? "onBecameVisible" : "onBecameInvisible", [&] {
                if (change.visible) {
                    component->onBecameVisible();
                } else {
                    component->onBecameInvisible();
                }
            });
        }
    }
}

} // namespace Platform

/*
 * Sorts renderers into grid cells by the centre of their box, and answers plane queries by judging
 * a cell's box before its members. A renderer joins through add, rests in a cell until its
 * transform moves or its box stops being finite, and from then on sits in the movers list until it
 * leaves. An entry's moving flag says which list holds its id, and its place says where in that
 * list, so both must change together with the lists. Listeners are called in the middle of these
 * operations, at points where the entry can be read.
 */
#include "platform/rendering/RendererIndex.h"

#include "platform/FreeSlots.h"
#include "platform/rendering/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Platform {

namespace {

Bounds merged(const Bounds& a, const Bounds& b) {
    return Bounds::fromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

// A box that is not finite must stay out of the cells: merged into a cell's box, which never
// shrinks, it would spoil it for good.
bool finite(const Bounds& bounds) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(bounds.center[axis]) || !std::isfinite(bounds.extents[axis])) {
            return false;
        }
    }
    return true;
}

std::int32_t cellCoordinate(float value) {
    // Far-off boxes share the outermost cells rather than overflow.
    const float cell = std::floor(value / RendererIndex::CellSize);
    return static_cast<std::int32_t>(std::clamp(cell, -1.0e6f, 1.0e6f));
}

} // namespace

std::size_t RendererIndex::CellKeyHash::operator()(const CellKey& key) const {
    std::size_t hash = std::hash<std::int32_t>()(key.x);
    hash = hash * 1000003u ^ std::hash<std::int32_t>()(key.y);
    return hash * 1000003u ^ std::hash<std::int32_t>()(key.z);
}

RendererIndex::RendererIndex() {
    // Takes up id 0, so that an indexEntry_ of 0 can mean "not in the index".
    entries_.emplace_back();
}

RendererIndex::~RendererIndex() {
    watches_.endAll(*this);
    for (Entry& entry : entries_) {
        if (entry.renderer) {
            // Renderers may outlive the index; with their id cleared they no longer report changes
            // to it.
            entry.renderer->indexEntry_ = 0;
        }
    }
    // Walks a copy, since a listener may remove itself when told.
    for (Listener* listener : std::vector<Listener*>(listeners_)) {
        listener->indexGone();
    }
}

template <class Call>
void RendererIndex::tell(Call call) {
    for (Listener* listener : listeners_) {
        call(*listener);
    }
}

void RendererIndex::addListener(Listener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void RendererIndex::removeListener(Listener& listener) {
    std::erase(listeners_, &listener);
}

void RendererIndex::add(Renderer& renderer) {
    if (renderer.indexEntry_ != 0) {
        return;
    }
    const std::uint32_t id = takeFreeSlot(entries_, free_);
    Entry& entry = entries_[id];
    entry = Entry{};
    entry.renderer = &renderer;
    // Counts from 1, which leaves 0 to sort ahead of every joined renderer.
    entry.order = ++joined_;
    renderer.indexEntry_ = id;

    entry.watch = watches_.join(*this, renderer.transform(), id);
    entry.bounds = renderer.bounds();
    // Unwatched, a renderer could move unheard: it is read at every query instead.
    entry.moving = entry.watch == 0 || !finite(entry.bounds);
    if (entry.moving) {
        entry.place = static_cast<std::uint32_t>(movers_.size());
        movers_.push_back(id);
    } else {
        place(id);
    }
    // Told last, when the entry is filled in and placed.
    tell([&](Listener& listener) { listener.rendererJoined(id); });
}

void RendererIndex::remove(Renderer& renderer) {
    const std::uint32_t id = renderer.indexEntry_;
    if (id == 0) {
        return;
    }
    // Listeners hear first, while the entry is whole. Unplacing and unwatching then need its
    // fields, so it is cleared after them and its id freed last.
    tell([&](Listener& listener) { listener.rendererLeft(id); });
    unplace(id);
    unwatch(id);
    renderer.indexEntry_ = 0;
    entries_[id] = Entry{};
    free_.push_back(id);
}

void RendererIndex::changed(Renderer& renderer) {
    const std::uint32_t id = renderer.indexEntry_;
    if (id == 0) {
        return;
    }
    Entry& entry = entries_[id];
    // A mover's box is read at each query, so only the listeners need to hear.
    if (!entry.moving) {
        const Bounds now = renderer.bounds();
        if (!finite(now)) {
            makeMover(id);
        } else if (now.center != entry.bounds.center || now.extents != entry.bounds.extents) {
            // Taken out and put back even within one cell, because the cell's box must grow and
            // its version must rise.
            unplace(id);
            entry.bounds = now;
            place(id);
        }
    }
    tell([&](Listener& listener) { listener.rendererChanged(id); });
}

Bounds RendererIndex::boundsOf(std::uint32_t id) const {
    const Entry& entry = entries_[id];
    return entry.moving ? entry.renderer->bounds() : entry.bounds;
}

void RendererIndex::transformMoved(std::uint32_t tag) {
    // Copied: a listener may make the renderer leave.
    const TransformWatches::Watch* watch = watches_.find(tag);
    if (!watch) {
        return;
    }
    const std::vector<std::uint32_t> ids = watch->ids;
    for (const std::uint32_t id : ids) {
        // A listener told about an earlier id may have made this one leave.
        if (!entries_[id].renderer) {
            continue;
        }
        if (!entries_[id].moving) {
            makeMover(id);
        }
        tell([&](Listener& listener) { listener.rendererChanged(id); });
    }
}

void RendererIndex::makeMover(std::uint32_t id) {
    // Must come before the flag is set: unplace uses it to choose the list to take the id from.
    unplace(id);
    Entry& entry = entries_[id];
    entry.moving = true;
    entry.place = static_cast<std::uint32_t>(movers_.size());
    movers_.push_back(id);
}

void RendererIndex::place(std::uint32_t id) {
    Entry& entry = entries_[id];
    const glm::vec3 centre = entry.bounds.center;
    const CellKey key{cellCoordinate(centre.x), cellCoordinate(centre.y), cellCoordinate(centre.z)};
    // The number offered is the index a new cell would get. Emptied cells are kept, so a cell's
    // index stays valid.
    const auto [found, added] = cellAt_.try_emplace(key, static_cast<std::uint32_t>(cells_.size()));
    if (added) {
        cells_.push_back(Cell{entry.bounds, {}, 0});
    }
    Cell& cell = cells_[found->second];
    // Only the centre picks the cell, so its box can reach past the grid square: centre x 20 with
    // extent 10 goes in cell 1 (16 to 32) but covers 10 to 30.
    cell.bounds = cell.members.empty() && added ? entry.bounds : merged(cell.bounds, entry.bounds);
    entry.cell = found->second;
    entry.place = static_cast<std::uint32_t>(cell.members.size());
    cell.members.push_back(id);
    ++cell.version;
}

void RendererIndex::unplace(std::uint32_t id) {
    Entry& entry = entries_[id];
    std::vector<std::uint32_t>& list = entry.moving ? movers_ : cells_[entry.cell].members;
    // Swap the last one into the hole.
    const std::uint32_t last = list.back();
    // Removing 5 from [5, 8, 9] gives [9, 8], and 9 takes place 0. If the id is itself the last,
    // it is written over itself and popped.
    list[entry.place] = last;
    entries_[last].place = entry.place;
    list.pop_back();
    if (!entry.moving) {
        ++cells_[entry.cell].version;
        entry.cell = NoCell;
    }
}

void RendererIndex::unwatch(std::uint32_t id) {
    if (const std::uint32_t tag = entries_[id].watch; tag != 0) {
        watches_.leave(*this, tag, id);
    }
}

RendererIndex::Side RendererIndex::sideOf(std::span<const glm::vec4> planes, const Bounds& bounds) {
    bool inside = true;
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        const float radius = glm::dot(bounds.extents, glm::abs(normal));
        const float distance = glm::dot(normal, bounds.center) + plane.w;
        // For the plane x >= 0 and an x extent of 2, a centre at -3 gives -1, outside; a centre at
        // 1 gives 3 here and -1 below, crossing. Past a corner, a box can be out of the region yet
        // behind no single plane, and it then counts as crossing.
        if (distance + radius < 0) {
            return Side::Outside;
        }
        if (distance - radius < 0) {
            inside = false;
        }
    }
    return inside ? Side::Inside : Side::Crossing;
}

void RendererIndex::query(std::span<const glm::vec4> planes, std::vector<std::uint32_t>& out) const {
    // Results are added to out, which is not cleared first.
    for (const Cell& cell : cells_) {
        if (cell.members.empty()) {
            continue;
        }
        switch (sideOf(planes, cell.bounds)) {
        case Side::Outside:
            break;
        case Side::Inside:
            out.insert(out.end(), cell.members.begin(), cell.members.end());
            break;
        case Side::Crossing:
            for (const std::uint32_t id : cell.members) {
                if (sideOf(planes, entries_[id].bounds) != Side::Outside) {
                    out.push_back(id);
                }
            }
            break;
        }
    }
    for (const std::uint32_t id : movers_) {
        if (sideOf(planes, boundsOf(id)) != Side::Outside) {
            out.push_back(id);
        }
    }
}

} // namespace Platform

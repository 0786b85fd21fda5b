#pragma once

#include "platform/Object.h"
#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

using ListenerId = std::uint64_t;

namespace Detail {
ListenerId nextListenerId();
}

// Synchronous multicast notification. Listeners run in the order added. While a raise is under
// way, a listener removed before its turn is skipped and a listener added waits for the next
// raise; a listener bound to an owner is skipped once the owner is destroyed.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId add(Handler handler) { return insert(Entry{Detail::nextListenerId(), std::move(handler), {}, false}); }
    ListenerId add(const Object& owner, Handler handler) {
        return insert(
            Entry{Detail::nextListenerId(), std::move(handler), Ref<Object>(const_cast<Object*>(&owner)), true});
    }

    // Returns false when no listener has that id.
    bool remove(ListenerId id) {
        for (auto* list : {&entries_, &added_}) {
            for (auto& entry : *list) {
                if (entry.id == id && !entry.removed) {
                    entry.removed = true;
                    compact();
                    return true;
                }
            }
        }
        return false;
    }

    void clear() {
        for (auto& entry : entries_) {
            entry.removed = true;
        }
        added_.clear();
        compact();
    }

    template <class... A>
    void raise(A&&... args) {
        ++raising_;
        struct Guard {
            Event* event;
            ~Guard() {
                if (--event->raising_ == 0) {
                    event->settle();
                }
            }
        } guard{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].removed || (entries_[i].owned && !entries_[i].owner)) {
                continue;
            }
            // Listeners added meanwhile go to added_, so entries_ never moves under this call.
            entries_[i].handler(args...);
        }
    }
    template <class... A>
    void operator()(A&&... args) {
        raise(std::forward<A>(args)...);
    }

    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto* list : {&entries_, &added_}) {
            for (const auto& entry : *list) {
                n += entry.removed ? 0 : 1;
            }
        }
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;
    };

    ListenerId insert(Entry entry) {
        ListenerId id = entry.id;
        (raising_ > 0 ? added_ : entries_).push_back(std::move(entry));
        return id;
    }

    void compact() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        }
    }

    void settle() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        for (auto& entry : added_) {
            if (!entry.removed) {
                entries_.push_back(std::move(entry));
            }
        }
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int raising_ = 0;
};

// A class-wide event: starts out holding one handler that does nothing, so it is raised without a check.
template <class... Args>
class ClassEvent : public Event<Args...> {
public:
    ClassEvent() {
        this->add([](Args...) {});
    }
};

// A scene event: listeners wired in scene data run first, in data order, then the ones added at
// run time in the order added. A data listener whose target object is gone is skipped.
template <class... Args>
class SceneEvent {
public:
    using Handler = std::function<void(Args...)>;

    struct DataListener {
        Ref<Object> target;
        Handler handler;
        std::string description; // "target.Component.method(arg)", for messages and tools
    };

    SceneEvent() = default;
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    void addDataListener(Ref<Object> target, Handler handler, std::string description = {}) {
        data_.push_back(DataListener{target, std::move(handler), std::move(description)});
    }
    const std::vector<DataListener>& dataListeners() const { return data_; }

    ListenerId addListener(Handler handler) { return runtime_.add(std::move(handler)); }
    ListenerId addListener(const Object& owner, Handler handler) { return runtime_.add(owner, std::move(handler)); }
    bool removeListener(ListenerId id) { return runtime_.remove(id); }
    void removeAllListeners() { runtime_.clear(); }

    template <class... A>
    void invoke(A&&... args) {
        // Index loop and a count fixed up front: data listeners are only added while a scene loads.
        const std::size_t count = data_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (data_[i].target.isMissing() || data_[i].target) {
                data_[i].handler(args...);
            }
        }
        runtime_.raise(args...);
    }

    std::size_t listenerCount() const { return data_.size() + runtime_.listenerCount(); }

private:
    std::vector<DataListener> data_;
    Event<Args...> runtime_;
};

// Scene events a scene may leave out are made empty on first access and kept.
template <class E>
E& createdOnFirstUse(std::unique_ptr<E>& event) {
    if (!event) {
        event = std::make_unique<E>();
    }
    return *event;
}

} // namespace Platform

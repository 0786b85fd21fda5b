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

// What a connection needs of the list it was made by.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual void remove(ListenerId id) = 0;
    virtual bool contains(ListenerId id) const = 0;
};
} // namespace Detail

// A subscription's lifetime as a value: the listener stays while its connection lives (or until
// disconnect), and goes when the connection goes. Hold it as a member of the subscriber; a
// subscription meant to last for the whole process is held by an owner that lives that long.
// Outliving the event is safe.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::ListenerList> list, ListenerId id) : list_(std::move(list)), id_(id) {}
    Connection(Connection&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto list = list_.lock()) {
            list->remove(id_);
        }
        list_.reset();
        id_ = 0;
    }
    // The listener is still in its event.
    bool connected() const {
        auto list = list_.lock();
        return list && list->contains(id_);
    }

private:
    std::weak_ptr<Detail::ListenerList> list_;
    ListenerId id_ = 0;
};

// Subscriptions that end together, with their holder.
class Connections {
public:
    Connections& operator+=(Connection connection) {
        list_.push_back(std::move(connection));
        return *this;
    }
    void disconnectAll() { list_.clear(); }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

// Synchronous multicast notification. Listeners run in the order added. While a raise is under
// way, a listener removed before its turn is skipped and a listener added waits for the next
// raise. A listener bound to an owner never runs once the owner is destroyed, and its entry is
// erased at the next add or at the end of the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection add(Handler handler) { return insert(std::move(handler), {}, false); }
    Connection add(const Object& owner, Handler handler) {
        return insert(std::move(handler), Ref<Object>(const_cast<Object*>(&owner)), true);
    }

    void clear() { state_->clear(); }

    template <class... A>
    void raise(A&&... args) {
        // Held for the raise, so a listener that ends the event's owner cannot pull the list away.
        std::shared_ptr<State> state = state_;
        ++state->raising;
        struct Guard {
            State& state;
            ~Guard() {
                if (--state.raising == 0) {
                    state.settle();
                }
            }
        } guard{*state};
        auto& entries = state->entries;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].removed || (entries[i].owned && !entries[i].owner)) {
                continue;
            }
            // Listeners added meanwhile go to added, so entries never moves under this call.
            entries[i].handler(args...);
        }
    }
    template <class... A>
    void operator()(A&&... args) {
        raise(std::forward<A>(args)...);
    }

    // Listeners in place: neither removed nor bound to a destroyed owner.
    std::size_t listenerCount() const { return state_->liveCount(); }
    // Entries the event stores, dead ones not yet erased included (for tests of the erasure).
    std::size_t storedCount() const { return state_->entries.size() + state_->added.size(); }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
        Ref<Object> owner;
        bool owned;
        bool removed = false;

        bool dead() const { return removed || (owned && !owner); }
    };

    struct State final : Detail::ListenerList {
        std::vector<Entry> entries;
        std::vector<Entry> added;
        int raising = 0;

        void remove(ListenerId id) override {
            for (auto* list : {&entries, &added}) {
                for (auto& entry : *list) {
                    if (entry.id == id) {
                        entry.removed = true;
                    }
                }
            }
            compact();
        }
        bool contains(ListenerId id) const override {
            for (const auto* list : {&entries, &added}) {
                for (const auto& entry : *list) {
                    if (entry.id == id && !entry.dead()) {
                        return true;
                    }
                }
            }
            return false;
        }
        void clear() {
            for (auto& entry : entries) {
                entry.removed = true;
            }
            added.clear();
            compact();
        }
        std::size_t liveCount() const {
            std::size_t n = 0;
            for (const auto* list : {&entries, &added}) {
                for (const auto& entry : *list) {
                    n += entry.dead() ? 0 : 1;
                }
            }
            return n;
        }
        void compact() {
            if (raising == 0) {
                std::erase_if(entries, [](const Entry& e) { return e.dead(); });
            }
        }
        void settle() {
            std::erase_if(entries, [](const Entry& e) { return e.dead(); });
            for (auto& entry : added) {
                if (!entry.dead()) {
                    entries.push_back(std::move(entry));
                }
            }
            added.clear();
        }
    };

    Connection insert(Handler handler, Ref<Object> owner, bool owned) {
        const ListenerId id = Detail::nextListenerId();
        state_->compact();
        (state_->raising > 0 ? state_->added : state_->entries).push_back(Entry{id, std::move(handler), owner, owned});
        return Connection(state_, id);
    }

    std::shared_ptr<State> state_;
};

// A class-wide event: starts out holding one handler that does nothing, so it is raised without a check.
template <class... Args>
class ClassEvent : public Event<Args...> {
public:
    ClassEvent() : doNothing_(this->add([](Args...) {})) {}

private:
    Connection doNothing_;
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

    Connection addListener(Handler handler) { return runtime_.add(std::move(handler)); }
    Connection addListener(const Object& owner, Handler handler) { return runtime_.add(owner, std::move(handler)); }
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

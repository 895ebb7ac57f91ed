// Multicast event: listeners are called in subscription order; raising with no listener does
// nothing. Subscribe returns the listener's Subscription, which its subscriber keeps: the
// listener leaves when the subscription is destroyed or reset. A member-function listener can
// also be removed by the same object and member function it was subscribed with.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Subscription.h"

namespace platform {

template <class... Args>
class Event {
public:
    Event() = default;
    // A copy of an object never inherits the original's listeners: they subscribed to that object.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Subscription Subscribe(std::function<void(Args...)> fn) {
        return Add(std::move(fn), nullptr, {});
    }

    template <class T>
    Subscription Subscribe(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, object,
                   MethodKey(method));
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        if (!list_) return;
        const auto key = MethodKey(method);
        for (auto& l : list_->listeners)
            if (l.alive && l.object == object && l.method == key) {
                list_->Remove(l.handle);
                return;
            }
    }

    void Clear() {
        if (!list_) return;
        for (auto& l : list_->listeners) l.alive = false;
        list_->Compact();
    }

    bool HasListeners() const { return ListenerCount() > 0; }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        if (list_)
            for (const auto& l : list_->listeners) n += l.alive ? 1 : 0;
        return n;
    }

    // Listeners added while raising are not called this time; removed ones are not called either.
    // The list is held for the raise, so a listener may even end the event's owner.
    void Invoke(Args... args) {
        if (!list_ || list_->listeners.empty()) return;
        const Raise raise(list_);
        const std::size_t count = raise.list->listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!raise.list->listeners[i].alive) continue;
            auto fn = raise.list->listeners[i].fn;  // the listener may unsubscribe itself
            fn(args...);
        }
    }

    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

private:
    using Key = std::vector<unsigned char>;

    struct Listener {
        ListenerHandle handle;
        std::function<void(Args...)> fn;
        const void* object;
        Key method;
        bool alive;
    };

    struct List : ListenerSource {
        void Remove(ListenerHandle handle) override {
            for (auto& l : listeners)
                if (l.handle == handle && l.alive) {
                    l.alive = false;
                    Compact();
                    return;
                }
        }
        void Compact() {
            if (raising > 0) return;
            std::erase_if(listeners, [](const Listener& l) { return !l.alive; });
        }
        std::vector<Listener> listeners;
        ListenerHandle nextHandle = 0;
        int raising = 0;
    };

    // Marks the list as being raised; ends the mark and compacts even when a listener throws.
    struct Raise {
        explicit Raise(std::shared_ptr<List> l) : list(std::move(l)) { ++list->raising; }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
        ~Raise() {
            --list->raising;
            list->Compact();
        }
        const std::shared_ptr<List> list;
    };

    template <class M>
    static Key MethodKey(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Subscription Add(std::function<void(Args...)> fn, const void* object, Key method) {
        if (!list_) list_ = std::make_shared<List>();
        const ListenerHandle h = ++list_->nextHandle;
        list_->listeners.push_back({h, std::move(fn), object, std::move(method), true});
        return Subscription(list_, h);
    }

    // Shared with the subscriptions (weakly), so one that outlives the event finds it gone.
    std::shared_ptr<List> list_;
};

}  // namespace platform

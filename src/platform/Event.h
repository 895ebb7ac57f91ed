// Multicast event: listeners are called in subscription order; raising with no listener does
// nothing. A listener is removed by the handle Subscribe returned, or by the same object and
// member function it was subscribed with.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

using ListenerHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    Event() = default;
    // A copy of an object never inherits the original's listeners: they subscribed to that object.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerHandle Subscribe(std::function<void(Args...)> fn) {
        return Add(std::move(fn), nullptr, {});
    }

    template <class T>
    ListenerHandle Subscribe(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, object,
                   MethodKey(method));
    }

    void Unsubscribe(ListenerHandle handle) {
        for (auto& l : listeners_)
            if (l.handle == handle && l.alive) {
                Remove(l);
                return;
            }
    }

    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const auto key = MethodKey(method);
        for (auto& l : listeners_)
            if (l.alive && l.object == object && l.method == key) {
                Remove(l);
                return;
            }
    }

    void Clear() {
        for (auto& l : listeners_) l.alive = false;
        Compact();
    }

    bool HasListeners() const {
        for (const auto& l : listeners_)
            if (l.alive) return true;
        return false;
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }

    // Listeners added while raising are not called this time; removed ones are not called either.
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        ++raising_;
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].alive) continue;
            auto fn = listeners_[i].fn;  // the listener may unsubscribe itself
            fn(args...);
        }
        --raising_;
        Compact();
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

    template <class M>
    static Key MethodKey(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    ListenerHandle Add(std::function<void(Args...)> fn, const void* object, Key method) {
        const ListenerHandle h = ++nextHandle_;
        listeners_.push_back({h, std::move(fn), object, std::move(method), true});
        return h;
    }

    void Remove(Listener& l) {
        l.alive = false;
        Compact();
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive; });
    }

    std::vector<Listener> listeners_;
    ListenerHandle nextHandle_ = 0;
    int raising_ = 0;
};

}  // namespace platform

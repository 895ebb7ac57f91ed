// A listener's place on an event, held by whoever listens: it leaves the event when it is
// destroyed or reset, so a listener never outlives its subscriber. It only weakly refers to
// the event, so it is harmless when the event went first.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerHandle = std::uint64_t;

// What a subscription leaves: the listener list of one event.
class ListenerSource {
public:
    virtual ~ListenerSource() = default;
    virtual void Remove(ListenerHandle handle) = 0;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<ListenerSource> source, ListenerHandle handle)
        : source_(std::move(source)), handle_(handle) {}
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), handle_(std::exchange(other.handle_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source_ = std::move(other.source_);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }

    // Leaves the event now (a listener removed during a raise is not called again).
    void Reset() {
        if (handle_ == 0) return;
        if (const auto source = source_.lock()) source->Remove(handle_);
        source_.reset();
        handle_ = 0;
    }
    // Still on a living event.
    bool Active() const { return handle_ != 0 && !source_.expired(); }

private:
    std::weak_ptr<ListenerSource> source_;
    ListenerHandle handle_ = 0;
};

// The subscriptions one object holds, each under an optional key (what it listens to, when
// that comes and goes before the holder does). A copy starts with none, as a copied event starts
// without listeners: a cloned component subscribes for itself.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;

    Subscriptions& operator+=(Subscription s) {
        Keep(nullptr, std::move(s));
        return *this;
    }
    void Keep(const void* key, Subscription s) { held_.emplace_back(key, std::move(s)); }
    // Ends the first subscription kept under `key`, if any.
    void Drop(const void* key) {
        for (auto it = held_.begin(); it != held_.end(); ++it)
            if (it->first == key) {
                held_.erase(it);
                return;
            }
    }
    void Clear() { held_.clear(); }
    bool Empty() const { return held_.empty(); }

private:
    std::vector<std::pair<const void*, Subscription>> held_;
};

}  // namespace platform

#include "platform/Routine.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace platform {

namespace {
// Frame starts are sums of float deltas; a wait that is due "exactly now" must not slip a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Seconds;
    p.sinceFrame = p.scheduler->Frame();
    p.resumeAt = p.scheduler->Now() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Until;
    p.sinceFrame = p.scheduler->Frame();
    p.until = predicate;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Frame;
    p.sinceFrame = p.scheduler->Frame();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, SceneObject& owner) {
    Routine::Handle h = routine.Release();
    h.promise().scheduler = this;
    const RoutineHandle id = ++nextId_;
    entries_.push_back({id, h, &owner, true});
    // Runs at once up to its first wait, as a routine started from game code does.
    ++resuming_;
    Step(entries_.size() - 1);
    --resuming_;
    Compact();
    return id;
}

void RoutineScheduler::Step(std::size_t index) {
    // Entries are only appended while routines run (Compact waits), so the index stays valid
    // even when the vector grows under a resumed routine.
    const RoutineHandle id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = Routine::promise_type::Wait::None;
    const RoutineHandle outer = running_;
    running_ = id;
    try {
        h.resume();
    } catch (...) {
        running_ = outer;
        Kill(entries_[index]);
        throw;
    }
    running_ = outer;
    Entry& e = entries_[index];
    if (!e.alive || h.done()) {
        e.alive = false;
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Kill(Entry& e) {
    if (!e.alive && !e.handle) return;
    e.alive = false;
    // A routine that ends itself (or its owner) is destroyed when it suspends, in Step.
    if (e.id == running_) return;
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Compact() {
    if (resuming_ > 0 || running_ != 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive && !e.handle; });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle && e.alive) Kill(e);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle && e.alive; });
}

void RoutineScheduler::StopInactiveOwners() {
    for (auto& e : entries_)
        if (e.alive && !e.owner->ActiveInHierarchy()) Kill(e);
    Compact();
}

void RoutineScheduler::StopOwnedBy(const SceneObject& owner) {
    for (auto& e : entries_)
        if (e.alive && e.owner == &owner) Kill(e);
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_) Kill(e);
    Compact();
}

void RoutineScheduler::Resume() {
    ++resuming_;
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive) continue;
        auto& p = entries_[i].handle.promise();
        if (p.sinceFrame >= frame_) continue;
        bool due = false;
        switch (p.wait) {
            case Routine::promise_type::Wait::Seconds: due = now_ + kTimeSlack >= p.resumeAt; break;
            case Routine::promise_type::Wait::Until: due = p.until(); break;
            case Routine::promise_type::Wait::Frame:
            case Routine::promise_type::Wait::None: due = true; break;
        }
        // The predicate may have stopped this very routine.
        if (due && entries_[i].alive) Step(i);
    }
    --resuming_;
    Compact();
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

}  // namespace platform

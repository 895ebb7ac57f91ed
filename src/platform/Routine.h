// Timed routines as C++20 coroutines: a function returning Routine that co_awaits
// WaitSeconds, WaitUntil or NextFrame. The scheduler resumes them once per frame, after Update.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/RoutineHandle.h"

namespace platform {

class RoutineScheduler;
class SceneObject;

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, Until, Frame };
        Wait wait = Wait::None;
        double resumeAt = 0.0;
        std::uint64_t sinceFrame = 0;  // the frame the wait began in; never resumed in it
        std::function<bool()> until;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Resumes in the first frame whose start is at least `seconds` after the frame it began waiting.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Tested once per frame, from the next frame on; resumes in the first frame it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, SceneObject& owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    // Ends every routine whose owner is no longer active in the hierarchy.
    void StopInactiveOwners();
    void StopOwnedBy(const SceneObject& owner);
    void StopAll();

    // Called at the start of every frame with its start time and number.
    void BeginFrame(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    // The routine pass: resumes every routine whose wait is over.
    void Resume();
    double Now() const { return now_; }
    std::uint64_t Frame() const { return frame_; }
    std::size_t Count() const;

private:
    struct Entry {
        RoutineHandle id;
        Routine::Handle handle;
        SceneObject* owner;
        bool alive;
    };

    void Step(std::size_t index);
    void Kill(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    RoutineHandle nextId_ = 0;
    RoutineHandle running_ = 0;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    int resuming_ = 0;
};

}  // namespace platform

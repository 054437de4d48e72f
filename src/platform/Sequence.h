#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

class Component;

// What a suspended sequence is waiting for.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, Sequence };

struct SequenceWait {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;        // scaled game time, for Seconds
    uint64_t setInFrame = 0;    // frame in which the wait began
    uint64_t setInFixedStep = 0;
    uint64_t sequenceId = 0;    // for Sequence
};

// A timed sequence: a C++20 coroutine that runs in steps. Start it with
// Component::StartSequence; its first step runs inside that call.
class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        uint64_t id = 0;
        Component* owner = nullptr;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // co_await on a sequence starts it beside the caller (same owner) and waits for its end.
    struct Awaiter {
        Handle child;
        uint64_t childId = 0;
        bool await_ready();
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

private:
    Handle handle_;
};

// A weak reference to a started sequence.
class SequenceRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    // True while the sequence has not finished or been stopped.
    bool running() const;
    explicit operator bool() const { return running(); }

    struct Awaiter {
        uint64_t id;
        bool await_ready() const;
        void await_suspend(Sequence::Handle parent) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{id_}; }

private:
    uint64_t id_ = 0;
};

namespace seq_detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
}  // namespace seq_detail

// Resumes once this many seconds of scaled game time have passed (never in the same frame).
inline seq_detail::WaitAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes in the next frame, after the updates.
inline seq_detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes after this frame has been drawn.
inline seq_detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
// Resumes after the next fixed physics step.
inline seq_detail::WaitAwaiter FixedStep() { return {WaitKind::FixedStep, 0}; }

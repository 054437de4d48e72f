#include "platform/Sequence.h"

#include "platform/Time.h"
#include "platform/World.h"

bool Sequence::Awaiter::await_ready() {
    // The child's owner is only known in await_suspend; until then run nothing.
    return !child;
}

bool Sequence::Awaiter::await_suspend(Handle parent) {
    Component* owner = parent.promise().owner;
    childId = World::Get().Adopt(child, owner);
    auto& wait = parent.promise().wait;
    wait = {};
    wait.kind = WaitKind::Sequence;
    wait.sequenceId = childId;
    wait.setInFrame = Time::frameCount;
    // A child that finished in its first step lets the caller go on at once.
    bool suspend = World::Get().SequenceRunning(childId);
    if (!suspend) wait = {};
    return suspend;
}

bool SequenceRef::running() const { return id_ != 0 && World::Get().SequenceRunning(id_); }

bool SequenceRef::Awaiter::await_ready() const { return id == 0 || !World::Get().SequenceRunning(id); }

void SequenceRef::Awaiter::await_suspend(Sequence::Handle parent) const {
    auto& wait = parent.promise().wait;
    wait = {};
    wait.kind = WaitKind::Sequence;
    wait.sequenceId = id;
    wait.setInFrame = Time::frameCount;
}

void seq_detail::WaitAwaiter::await_suspend(Sequence::Handle h) const {
    auto& wait = h.promise().wait;
    wait = {};
    wait.kind = kind;
    wait.resumeAt = Time::time + seconds;
    wait.setInFrame = Time::frameCount;
    wait.setInFixedStep = Time::fixedStepCount;
}

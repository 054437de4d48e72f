/*
 * Hands drawing jobs to one detached thread and keeps the results until their owner collects them.
 * Request queues a job, Run draws it with the mutex released, and TakeDone moves out that owner's
 * results. All other state is touched only under the mutex.
 */
#include "platform/sdl/SvgDrawQueue.h"

#include <algorithm>

SvgDrawQueue& SvgDrawQueue::Shared() {
    static SvgDrawQueue* queue = new SvgDrawQueue();  // never destroyed: its thread may be drawing
    return *queue;
}

uint64_t SvgDrawQueue::Request(const void* owner, std::shared_ptr<const SvgArt> art, int width, int height) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, leaving 0 in running_ to mean that nothing is being drawn.
    const uint64_t id = nextId_++;
    queued_.push_back({id, owner, std::move(art), width, height});
    if (!started_) {
        started_ = true;
        std::thread([this] { Run(); }).detach();
    }
    wake_.notify_one();
    return id;
}

void SvgDrawQueue::Withdraw(uint64_t id) {
    std::lock_guard lock(mutex_);
    // A job already being drawn is in neither list, so its result still arrives and the owner must
    // ignore an id it no longer knows.
    std::erase_if(queued_, [id](const Job& j) { return j.id == id; });
    std::erase_if(done_, [id](const auto& d) { return d.second.id == id; });
}

void SvgDrawQueue::Forget(const void* owner) {
    std::lock_guard lock(mutex_);
    std::erase_if(queued_, [owner](const Job& j) { return j.owner == owner; });
    std::erase_if(done_, [owner](const auto& d) { return d.first == owner; });
    // A running draw cannot be stopped, so its id is noted and Run throws the result away.
    if (running_ && runningOwner_ == owner) forgotten_.push_back(running_);
}

std::vector<SvgDrawQueue::Done> SvgDrawQueue::TakeDone(const void* owner) {
    std::lock_guard lock(mutex_);
    std::vector<Done> done;
    std::erase_if(done_, [&](auto& d) {
        if (d.first != owner) return false;
        done.push_back(std::move(d.second));
        return true;
    });
    return done;
}

void SvgDrawQueue::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The running job has already left the queue, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return queued_.empty() && running_ == 0; });
}

void SvgDrawQueue::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queued_.empty(); });
        Job job = std::move(queued_.back());
        queued_.pop_back();
        running_ = job.id;
        runningOwner_ = job.owner;
        // Drawing unlocked lets other threads queue, withdraw and collect meanwhile.
        lock.unlock();
        Done done;
        done.id = job.id;
        done.ok = job.art->Draw(job.width, job.height, done.pixels, done.error);
        // Released before locking again, so if this was the last reference the picture is
        // destroyed outside the mutex.
        job.art.reset();
        lock.lock();
        running_ = 0;
        // An owner that went away while this was drawn (a new owner may live at its address).
        if (std::erase(forgotten_, job.id) == 0) done_.push_back({job.owner, std::move(done)});
        if (queued_.empty()) idle_.notify_all();
    }
}

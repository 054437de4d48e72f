#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SvgArt.h"

// Draws pictures on one worker thread, for a rasteriser too slow to draw big pictures within a
// frame (the browser's). The newest request is drawn first: a picture growing through sizes
// wants its latest size, and requests nobody waits for any more are withdrawn before they start.
class SvgDrawQueue {
  public:
    struct Done {
        uint64_t id = 0;
        bool ok = false;
        std::vector<uint32_t> pixels;
        std::string error;
    };

    // The one queue of the program; its thread starts with the first request and lives as long
    // as the program (a rasteriser going away must not wait for a picture being drawn).
    static SvgDrawQueue& Shared();

    // Asks for art drawn at width x height for owner; the id names the result.
    uint64_t Request(const void* owner, std::shared_ptr<const SvgArt> art, int width, int height);
    // Withdraws a request that has not started (its result, if drawn already, is dropped too).
    void Withdraw(uint64_t id);
    // Withdraws all of owner's requests and drops its results.
    void Forget(const void* owner);
    // Owner's results finished since the last call.
    std::vector<Done> TakeDone(const void* owner);
    // Waits until nothing is queued or being drawn (for tests).
    void WaitIdle();

  private:
    struct Job {
        uint64_t id;
        const void* owner;
        std::shared_ptr<const SvgArt> art;
        int width, height;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queued_;
    std::vector<std::pair<const void*, Done>> done_;
    std::vector<uint64_t> forgotten_;  // running when their owner was forgotten
    uint64_t nextId_ = 1, running_ = 0;
    const void* runningOwner_ = nullptr;
    bool started_ = false;
};

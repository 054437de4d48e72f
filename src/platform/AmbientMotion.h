#pragma once
#include <cstdint>

#include "platform/DrawChanges.h"

// Draw changes made by looping animations (a cat breathing, a wobbling bubble): on screen, but
// nothing the player waits for or answers. A frame loop for which every presented frame is
// costly (the browser's) may show them at a calmer pace while nothing else moves.
struct AmbientMotion {
    // Of DrawChanges::count, the part made inside a Scope.
    static inline uint64_t changes = 0;
    // Counts the draw changes made while it lives as ambient.
    class Scope {
      public:
        Scope() : before_(DrawChanges::count) {}
        ~Scope() { changes += DrawChanges::count - before_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        uint64_t before_;
    };
    // Draw changes that were not ambient: when this did not move, only ambient motion did.
    static uint64_t OtherChanges() { return DrawChanges::count - changes; }
};

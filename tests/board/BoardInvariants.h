#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "gameplay/GameplayController.h"

// What must hold on the board after every frame of play. Check it after the board's step and
// before the controller empties its pop and drop lists:
// - every entry of the board list is a live bubble, listed once;
// - links are symmetric and only join bubbles of the board list (nothing handed over or
//   released is still linked or listed);
// - every bubble that left the list since the last check went to exactly one of the
//   controller's lists, and no bubble is handed over twice in one life.
// Transparent and coin bubbles a shot flies through are popped by the board itself.
class BoardInvariants {
  public:
    ::testing::AssertionResult Check(const BubbleBoard& board, const GameplayController& controller) {
        std::vector<const Bubble*> listed;
        for (const Ref<Bubble>& entry : board._bubbleList) {
            const Bubble* b = entry.get();
            if (!b) return ::testing::AssertionFailure() << "the board list holds a destroyed bubble";
            if (std::count(listed.begin(), listed.end(), b))
                return ::testing::AssertionFailure() << "bubble at " << Cell(b) << " is listed twice";
            if (handedOver_.count(Life(b)))
                return ::testing::AssertionFailure()
                       << "bubble at " << Cell(b) << " is listed after its hand-over";
            listed.push_back(b);
        }
        for (const Bubble* b : listed) {
            for (const Ref<Bubble>& link : b->linkedBubbles) {
                const Bubble* n = link.get();
                if (!n) continue;
                if (!std::count(listed.begin(), listed.end(), n))
                    return ::testing::AssertionFailure()
                           << "bubble at " << Cell(b) << " is linked to one off the board (" << n->ID << ")";
                if (std::none_of(n->linkedBubbles.begin(), n->linkedBubbles.end(),
                                 [b](const Ref<Bubble>& r) { return r.get() == b; }))
                    return ::testing::AssertionFailure()
                           << "link " << Cell(b) << " -> " << Cell(n) << " is one-sided";
            }
        }
        for (const Ref<Bubble>& entry : last_) {
            const Bubble* b = entry.get();
            // The handle reads empty once the bubble is released to the pool (or destroyed).
            if (!b) return ::testing::AssertionFailure() << "a bubble was released before it was handed over";
            if (std::count(listed.begin(), listed.end(), b)) continue;
            if (b->markedToKill && BubbleKinds::IsPassThrough(b->ID)) continue;  // popped by the shot's flight
            bool toKill = Holds(controller.KillList, b), toDrop = Holds(controller.DropList, b);
            if (toKill == toDrop)
                return ::testing::AssertionFailure()
                       << "bubble at " << Cell(b) << " left the board "
                       << (toKill ? "to pop and to drop" : "without a hand-over");
            if (!handedOver_.insert(Life(b)).second)
                return ::testing::AssertionFailure() << "bubble at " << Cell(b) << " is handed over twice";
            handed_.push_back(Ref<Bubble>(const_cast<Bubble*>(b)));
        }
        if (const Bubble* both = Shared(controller.KillList, controller.DropList))
            return ::testing::AssertionFailure() << "bubble at " << Cell(both) << " is to pop and to drop";
        Remember(board);
        return ::testing::AssertionSuccess();
    }

    // Starts watching the board as it is now (after loading, before the first shot).
    void Remember(const BubbleBoard& board) { last_ = board._bubbleList; }

    // Every bubble handed over so far has been released once its sequence ended.
    ::testing::AssertionResult AllReleased() const {
        for (const Ref<Bubble>& b : handed_)
            if (b)
                return ::testing::AssertionFailure()
                       << "bubble " << b->ID << " at " << Cell(b.get()) << " was never released";
        return ::testing::AssertionSuccess();
    }

    size_t handedOverCount() const { return handed_.size(); }

  private:
    // A pooled object takes a new identity each time it is released.
    static std::pair<const Bubble*, uint32_t> Life(const Bubble* b) { return {b, b->instanceGeneration()}; }
    static std::string Cell(const Bubble* b) {
        return "(" + std::to_string(b->_positionX) + ", " + std::to_string(b->_positionY) + ")";
    }
    static bool Holds(const std::vector<Ref<Bubble>>& list, const Bubble* b) {
        return std::any_of(list.begin(), list.end(), [b](const Ref<Bubble>& r) { return r.get() == b; });
    }
    static const Bubble* Shared(const std::vector<Ref<Bubble>>& a, const std::vector<Ref<Bubble>>& b) {
        for (const Ref<Bubble>& entry : a)
            if (entry && Holds(b, entry.get())) return entry.get();
        return nullptr;
    }

    std::vector<Ref<Bubble>> last_;
    std::set<std::pair<const Bubble*, uint32_t>> handedOver_;
    std::vector<Ref<Bubble>> handed_;  // read empty once released
};

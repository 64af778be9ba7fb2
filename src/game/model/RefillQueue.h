#pragma once
// The refill queue: every piece that leaves the board queues its cell; the
// spawner serves one entry a frame, oldest first, by dropping a new piece
// into that entry's column.

#include <cstddef>
#include <deque>

#include "game/model/Grid.h"

namespace orchard::game::model {

class RefillQueue {
public:
    /// A piece left the board from `cell`.
    void push(GridPos cell) { entries_.push_back(cell); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    /// The oldest entry. @warning the queue must not be empty.
    const GridPos& front() const { return entries_.front(); }
    /// Takes the oldest entry off once its piece is made.
    void pop() { entries_.pop_front(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::deque<GridPos> entries_;
};

}  // namespace orchard::game::model

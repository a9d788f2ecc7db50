// A fixed number of tails, kept by key. Its memory is set when it is made, whatever the search
// meets: a tail it no longer holds is computed again, to the same bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessorwind {

class tail_cache {
 public:
  // Holds the most recently used values, in sets of `ways` that share a cache line; `slots` is
  // rounded up to a whole number of sets that is a power of two.
  explicit tail_cache(std::size_t slots);

  // The value stored under key (never 0) in the set of `place`, or nullptr. A hit makes it the
  // set's most recent. Keys with near places share cache lines.
  const double* find(std::uint64_t key, std::uint64_t place);
  // Stores value under key as the set's most recent. A new key takes the place of the first
  // dead value (dead(value) true), else of the least recent.
  template <class dead_rule>
  void store(std::uint64_t key, std::uint64_t place, double value, dead_rule dead);

  // The tests' view of the bound: the slots after rounding, and those in use.
  std::size_t slots() const { return slots_.size(); }
  std::size_t used() const;

  static constexpr int ways = 4;

 private:
  static constexpr std::uint64_t empty = 0;
  struct slot {
    std::uint64_t key = empty;
    double value = 0.0;
  };
  static_assert(sizeof(slot) * ways == 64, "a set fills one cache line");
  slot* set_of(std::uint64_t place) { return slots_.data() + (place & set_mask_) * ways; }
  // Moves way k of the set to its front, the others back by one.
  static void to_front(slot* set, int k);

  std::vector<slot> slots_;
  std::uint64_t set_mask_;
};

template <class dead_rule>
void tail_cache::store(std::uint64_t key, std::uint64_t place, double value, dead_rule dead) {
  slot* set = set_of(place);
  int k = 0;
  while (k < ways - 1 && set[k].key != key && set[k].key != empty) ++k;
  if (set[k].key != key && set[k].key != empty) {
    // Every way is taken by another key: the first dead one goes, else the least recent.
    k = ways - 1;
    for (int j = 0; j < ways; ++j)
      if (dead(set[j].value)) {
        k = j;
        break;
      }
  }
  set[k].key = key;
  set[k].value = value;
  to_front(set, k);
}

// The kept-out overlap of the most recent rows (a group and a number of carriers), one a slot,
// packed with the row into one word. The rows of a group lie side by side, by number of
// carriers, so the rows a seed asks for share cache lines; nearly every tail asked of a full list
// is kept out by its row.
class kept_out_cache {
 public:
  static constexpr int overlap_bits = 17, row_bits = 64 - overlap_bits;
  // slots is rounded up to a power of two.
  explicit kept_out_cache(std::size_t slots);
  // The kept-out overlap of row (below 2^row_bits), 0 when none is held.
  int find(std::uint64_t row, std::uint64_t place) const {
    const std::uint64_t s = slots_[place & mask_];
    return (s >> overlap_bits) == row + 1 ? static_cast<int>(s & overlap_mask) : 0;
  }
  // overlap below 2^overlap_bits.
  void store(std::uint64_t row, std::uint64_t place, int overlap) {
    slots_[place & mask_] = ((row + 1) << overlap_bits) | static_cast<std::uint64_t>(overlap);
  }

 private:
  static constexpr std::uint64_t overlap_mask = (std::uint64_t(1) << overlap_bits) - 1;
  std::vector<std::uint64_t> slots_;  // 0: empty, rows are stored as row + 1
  std::uint64_t mask_;
};

}  // namespace tessorwind

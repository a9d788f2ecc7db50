// The caches of the tail table: bounded, most recent first, dead values let go first, and the
// kept-out rows packed without mixing one row with another.
#include "discovery/tail_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using tessorwind::kept_out_cache;
using tessorwind::tail_cache;

const auto never_dead = [](double) { return false; };

// However many keys are stored, the cache holds no more than its slots, and every slot is used.
TEST(TailCache, StaysAtItsBound) {
  for (const std::size_t slots : {1u, 4u, 5u, 64u}) {
    tail_cache cache(slots);
    ASSERT_GE(cache.slots(), slots);
    ASSERT_EQ(cache.slots() % tail_cache::ways, 0u);
    for (std::uint64_t key = 1; key <= 10 * cache.slots(); ++key) cache.store(key, key * 7, double(key), never_dead);
    EXPECT_EQ(cache.used(), cache.slots()) << slots;
    // The last key stored in each set is still there, with its value.
    const std::uint64_t last = 10 * cache.slots();
    const double* value = cache.find(last, last * 7);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, double(last));
  }
}

// Within a set, a new key replaces the least recent one (a hit makes a key recent), unless one of
// the values is dead, which then goes first; storing a key again replaces its value.
TEST(TailCache, LeastRecentOrDeadGoes) {
  struct replace_case {
    const char* name;
    std::vector<std::uint64_t> touched;  // found again after keys 1 to 4 were stored, in this order
    double dead_value;                   // the value the rule calls dead; 0 for none
    std::uint64_t gone;
  };
  const std::vector<replace_case> cases = {
      {"the first stored", {}, 0, 1},
      {"the one not touched", {1, 3, 4}, 0, 2},
      {"the dead one, though recent", {1, 2, 4}, 40.0, 4},
      {"the dead one, least recent", {}, 10.0, 1},
  };
  for (const replace_case& t : cases) {
    tail_cache cache(tail_cache::ways);  // one set
    for (std::uint64_t key = 1; key <= 4; ++key) cache.store(key, 0, 10.0 * key, never_dead);
    for (std::uint64_t key : t.touched) ASSERT_NE(cache.find(key, 0), nullptr) << t.name;
    cache.store(5, 0, 50.0, [&t](double value) { return value == t.dead_value; });
    for (std::uint64_t key = 1; key <= 5; ++key) {
      const double* value = cache.find(key, 0);
      if (key == t.gone) {
        EXPECT_EQ(value, nullptr) << t.name << ": key " << key;
      } else {
        ASSERT_NE(value, nullptr) << t.name << ": key " << key;
        EXPECT_EQ(*value, 10.0 * key) << t.name;
      }
    }
  }
  tail_cache cache(tail_cache::ways);
  cache.store(9, 0, 1.0, never_dead);
  cache.store(9, 0, 2.0, never_dead);
  EXPECT_EQ(cache.used(), 1u);
  EXPECT_EQ(*cache.find(9, 0), 2.0);
}

// A row's kept-out overlap comes back only for that row, whichever rows share its slot, and up to
// the largest overlap and row the packing holds.
TEST(KeptOutCache, RowsDoNotMix) {
  const std::uint64_t largest_row = (std::uint64_t(1) << kept_out_cache::row_bits) - 2;
  const int largest_overlap = (1 << kept_out_cache::overlap_bits) - 1;
  kept_out_cache cache(2);
  EXPECT_EQ(cache.find(0, 0), 0);
  cache.store(0, 0, 3);
  EXPECT_EQ(cache.find(0, 0), 3);
  EXPECT_EQ(cache.find(2, 0), 0);  // another row in the same slot
  EXPECT_EQ(cache.find(0, 1), 0);  // the row looked for in another slot
  cache.store(largest_row, 1, largest_overlap);
  EXPECT_EQ(cache.find(largest_row, 1), largest_overlap);
  EXPECT_EQ(cache.find(0, 0), 3);
  cache.store(2, 2, 5);  // slot 0 again: the row there before is let go
  EXPECT_EQ(cache.find(0, 0), 0);
  EXPECT_EQ(cache.find(2, 0), 5);
}

}  // namespace

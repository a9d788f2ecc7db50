// The bounded result list of the search: ascending p, the earlier insertion first among equal p.
#pragma once

#include <cstdint>
#include <vector>

#include "discovery/motif.h"

namespace tessorwind {

class motif_list {
 public:
  explicit motif_list(int max_motifs) : max_motifs_(max_motifs) {}
  motif_list(const motif_list&) = delete;
  motif_list& operator=(const motif_list&) = delete;
  ~motif_list();

  int count() const { return static_cast<int>(heap_.size()); }
  bool full() const { return count() >= max_motifs_; }
  // True when a result of this p-value enters: the list has room or p is below its last entry's.
  bool admits(double p) const;
  // What admits compares with: it changes only when a result enters a full list.
  double bar() const { return full() ? last_p_ : -1.0; }
  // Below every bar: marks what was never set under one.
  static constexpr double no_bar = -2.0;
  // Hands the entries, in list order, to the end of motifs, which owns them from then on.
  void release(std::vector<s_motif*>& motifs);

 private:
  struct entry {
    double p;
    std::uint64_t inserted;  // the number of entries inserted before it
    s_motif* motif;
  };
  // List order: ascending p, the earlier insertion first among equal p.
  static bool before(const entry& a, const entry& b) { return a.p < b.p || (a.p == b.p && a.inserted < b.inserted); }
  friend void add_motif_to_list(motif_list& list, const residue_mask* masks, int length, int category, double p,
                                const int table[2][2]);

  int max_motifs_;
  double last_p_ = 0.0;  // of the last entry, read on every test once the list is full
  // A heap in list order, whose top is the last entry: the only one a full list drops. The list
  // is sorted once, when released (MotifList.AscendingPWithEarlierInsertionFirst and
  // MotifList.FullListDropsItsLastAndRefusesEqualP, tests/discovery/motif_list_test.cpp).
  std::vector<entry> heap_;
  std::uint64_t inserted_ = 0;
};

// Inserts a new result (masks and table copied), pushing the last entry out of a full list, and
// prints its "was added to the list" line. Call it only when list.admits(p).
void add_motif_to_list(motif_list& list, const residue_mask* masks, int length, int category, double p,
                       const int table[2][2]);

}  // namespace tessorwind

/*
 * Keeps a bounded heap of found motifs in p and insertion order, with the worst entry at the top
 * so that a full list can drop it. add_motif_to_list reuses the dropped motif's storage and prints
 * each admitted result. release sorts the heap once and passes ownership to the caller.
 */
#include "discovery/motif_list.h"

#include <algorithm>
#include <iostream>

#include "common/frame.h"
#include "discovery/write.h"

namespace tessorwind {

motif_list::~motif_list() {
  for (const entry& e : heap_) delete e.motif;
}

// On a full list, a p equal to the last entry's is refused, so the earlier insertion keeps its
// place.
bool motif_list::admits(double p) const {
  return !full() || (!heap_.empty() && p < last_p_);
}

void motif_list::release(std::vector<s_motif*>& motifs) {
  // sort_heap with the same comparator leaves heap_ in list order, with the lowest p first.
  std::sort_heap(heap_.begin(), heap_.end(), before);
  motifs.reserve(motifs.size() + heap_.size());
  for (const entry& e : heap_) motifs.push_back(e.motif);
  // Clearing the heap keeps the destructor from deleting motifs that the caller now owns.
  heap_.clear();
}

void add_motif_to_list(motif_list& list, const residue_mask* masks, int length, int category, double p,
                       const int table[2][2]) {
  s_motif* m;
  if (list.full()) {
    // The dropped entry's storage takes the new one.
    std::pop_heap(list.heap_.begin(), list.heap_.end(), motif_list::before);
    m = list.heap_.back().motif;
    list.heap_.pop_back();
    *m = s_motif();
  } else {
    m = new s_motif;
  }
  m->category = category;
  m->p = p;
  m->length = length;
  m->masks.assign(masks, masks + length);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) m->table[i][j] = table[i][j];
  list.heap_.push_back({p, list.inserted_++, m});
  std::push_heap(list.heap_.begin(), list.heap_.end(), motif_list::before);
  // The top is the worst entry, and admits compares new p-values with its p.
  list.last_p_ = list.heap_.front().p;

  write_motif(std::cout, masks, length);
  std::cout << " (category #" << category << ") was added to the list (p=";
  put_double(std::cout, p);
  std::cout << "). " << table[0][0] << '/' << table[0][1] << '/' << table[1][0] << '/' << table[1][1] << '\n';
}

}  // namespace tessorwind

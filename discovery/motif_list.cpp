#include "discovery/motif_list.h"

#include <iostream>
#include <iterator>

#include "common/frame.h"
#include "discovery/write.h"

namespace tessorwind {

motif_list::~motif_list() {
  for (s_motif* m : entries_) delete m;
}

bool motif_list::admits(double p) const {
  return !full() || (!entries_.empty() && p < last_p_);
}

void motif_list::release(std::vector<s_motif*>& motifs) {
  motifs.reserve(motifs.size() + entries_.size());
  for (s_motif* m : entries_) motifs.push_back(m);
  entries_.clear();
}

void add_motif_to_list(motif_list& list, const residue_mask* masks, int length, int category, double p,
                       const int table[2][2]) {
  if (list.full()) {
    auto last = std::prev(list.entries_.end());
    delete *last;
    list.entries_.erase(last);
  }
  s_motif* m = new s_motif;
  m->category = category;
  m->p = p;
  m->length = length;
  m->masks.assign(masks, masks + length);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) m->table[i][j] = table[i][j];
  list.entries_.insert(m);
  list.last_p_ = (*list.entries_.rbegin())->p;

  write_motif(std::cout, masks, length);
  std::cout << " (category #" << category << ") was added to the list (p=";
  put_double(std::cout, p);
  std::cout << "). " << table[0][0] << '/' << table[0][1] << '/' << table[1][0] << '/' << table[1][1] << '\n';
}

}  // namespace tessorwind

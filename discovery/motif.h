// Tessorwind's discovered motif: one result of the search, kept in the p-ordered list.
#pragma once

#include <vector>

#include "common/misc.h"

namespace tessorwind {

struct s_motif {
  int category = 0;  // index of the category in the category array and membership vectors
  double p = 1.0;
  double q = 1.0e6;  // set after the search
  int length = 0;
  std::vector<residue_mask> masks;  // one per position
  int table[2][2] = {{0, 0}, {0, 0}};  // [motif present][category member]
};

}  // namespace tessorwind

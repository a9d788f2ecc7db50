// Lumiquex's per-element statistics of a category and their allocation.
#pragma once

#include <memory>
#include <vector>

#include "ontology/records.h"

// Declared inside the shared category record, so it is defined in that record's namespace.
struct s_category::s_statistics {
  int element = -1;
  double p_value = 1.0;
  double q_value = 1.0;
  int table[2][2] = {{0, 0}, {0, 0}};  // [positive][carries the element]
  bool included = false;
  bool selected = false;
};

namespace lumiquex {

// The arrays that categories point to; freed when the run ends.
using statistics_arrays = std::vector<std::unique_ptr<s_category::s_statistics[]>>;

// Gives the category a fresh array of count entries, owned by arrays.
void allocate_statistics(s_category& category, int count, statistics_arrays& arrays);

}  // namespace lumiquex

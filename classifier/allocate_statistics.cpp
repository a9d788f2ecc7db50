/*
 * Hands a category a fresh statistics array whose ownership stays with the run's list of arrays.
 */
#include "classifier/allocate_statistics.h"

namespace lumiquex {

void allocate_statistics(s_category& category, int count, statistics_arrays& arrays) {
  arrays.emplace_back(new s_category::s_statistics[static_cast<std::size_t>(count)]);
  category.statistics = arrays.back().get();
}

}  // namespace lumiquex

#include "classifier/allocate_statistics.h"

void allocate_statistics(std::vector<s_category*>& categories, int num_elements, statistics_arrays& arrays) {
  for (s_category* category : categories) {
    arrays.emplace_back(new s_category::s_statistics[static_cast<std::size_t>(num_elements)]);
    category->statistics = arrays.back().get();
  }
}

/*
 * Sizes both fixed-memory caches and does tail_cache's lookup, which keeps each set's ways most
 * recent first so that store can evict from the last way.
 */
#include "discovery/tail_cache.h"

#include <algorithm>

namespace tessorwind {

namespace {
std::size_t power_of_two_at_least(std::size_t n) {
  std::size_t p = 1;
  while (p < n) p *= 2;
  return p;
}
}  // namespace

tail_cache::tail_cache(std::size_t slots) {
  // For slots = 10: ceil(10 / 4) = 3 sets, rounded up to 4, giving 16 slots and set_mask_ 3.
  const std::size_t sets = power_of_two_at_least((slots + ways - 1) / ways);
  slots_.resize(sets * ways);
  set_mask_ = sets - 1;
}

void tail_cache::to_front(slot* set, int k) {
  const slot moved = set[k];
  // Later ways shift back one to keep recency order. This is why find returns set[0] after a hit.
  for (int j = k; j > 0; --j) set[j] = set[j - 1];
  set[0] = moved;
}

const double* tail_cache::find(std::uint64_t key, std::uint64_t place) {
  slot* set = set_of(place);
  for (int k = 0; k < ways; ++k)
    if (set[k].key == key) {
      to_front(set, k);
      return &set[0].value;
    }
  return nullptr;
}

std::size_t tail_cache::used() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const slot& s) { return s.key != empty; }));
}

kept_out_cache::kept_out_cache(std::size_t slots) {
  const std::size_t size = power_of_two_at_least(slots);
  slots_.assign(size, 0);
  mask_ = size - 1;
}

}  // namespace tessorwind

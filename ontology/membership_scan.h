// Fast pass over the mostly zero membership vectors of the expansion and the trimming.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Position of the first code other than 0 in codes[from, end), or end.
inline int next_nonzero(const std::vector<signed char>& codes, int from, int end) {
  const signed char* data = codes.data();
  while (from + 8 <= end) {
    std::uint64_t word;
    std::memcpy(&word, data + from, 8);
    if (word != 0) break;
    from += 8;
  }
  while (from < end && data[from] == 0) ++from;
  return from;
}

// The lowest set bit of a word, and the set bits of a row of words in ascending order.
#pragma once

#include <cstddef>
#include <cstdint>

// The index of the lowest set bit of a word that is not 0.
inline int lowest_bit(std::uint64_t word) { return __builtin_ctzll(word); }

// Calls f with the index of every set bit of words[0] to words[count - 1] in ascending order, bit
// j of word w being 64 * w + j.
template <class F>
void for_each_bit(const std::uint64_t* words, std::size_t count, F f) {
  for (std::size_t w = 0; w < count; ++w)
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
      f(w * 64 + static_cast<std::size_t>(lowest_bit(bits)));
}

/*
 * Builds, once and on first use, a symmetric chain decomposition of the position sets that hold
 * position 0. All three functions read the same static tables: for each shape, its chain and
 * depth; for each chain, its sort order.
 */
#include "discovery/shape_chains.h"

#include "common/bits.h"

namespace tessorwind {

namespace {

struct chains {
  std::vector<std::vector<int>> positions;
  std::vector<shape_place> places;  // by set of fixed positions

  chains() : places(1u << max_window, shape_place{-1, 0}) {
    // Each chain A1 < ... < Ak of the subsets of positions 1 to e - 1 gives A1 < ... < Ak < Ak + e
    // and, when k > 1, A1 + e < ... < A(k-1) + e.
    std::vector<std::vector<unsigned>> sets = {{1u}};
    // Each round adds position e. Tracing from {1}, e = 1 gives {1, 3}, and e = 2 gives {1, 3, 7}
    // and {5}. Later rounds keep every chain's first set first, so shape 5 (positions 0 and 2)
    // ends at depth 2 of an order that starts 0, 2.
    for (int e = 1; e < max_window; ++e) {
      const unsigned bit = 1u << e;
      std::vector<std::vector<unsigned>> next;
      for (const std::vector<unsigned>& chain : sets) {
        std::vector<unsigned> longer = chain;
        longer.push_back(chain.back() | bit);
        next.push_back(longer);
        if (chain.size() > 1) {
          std::vector<unsigned> moved;
          for (std::size_t k = 0; k + 1 < chain.size(); ++k) moved.push_back(chain[k] | bit);
          next.push_back(moved);
        }
      }
      sets.swap(next);
    }
    for (const std::vector<unsigned>& chain : sets) {
      std::vector<int> order;
      for (int j = 0; j < max_window; ++j)
        if (chain[0] & (1u << j)) order.push_back(j);
      // Each set adds one position to the one before, so the lowest bit of their difference is
      // that position.
      for (std::size_t k = 1; k < chain.size(); ++k) order.push_back(lowest_bit(chain[k] & ~chain[k - 1]));
      const int id = static_cast<int>(positions.size());
      // Depth counts bit 0. Sets without bit 0 keep {-1, 0}.
      for (unsigned set : chain) places[set] = shape_place{id, __builtin_popcount(set)};
      positions.push_back(order);
    }
  }
};

const chains& lcl_chains() {
  static const chains c;
  return c;
}

}  // namespace

shape_place place_of_shape(unsigned fixed) { return lcl_chains().places[fixed]; }

const std::vector<int>& chain_positions(int chain) { return lcl_chains().positions[chain]; }

int num_shape_chains() { return static_cast<int>(lcl_chains().positions.size()); }

}  // namespace tessorwind

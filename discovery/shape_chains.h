// Motif shapes that share one sorted order of windows.
//
// A shape is the set of fixed positions of a motif window, shifted so that it holds position 0;
// positions run from 0 to 7. Windows sorted by their residues at positions p0, p1, ... (p0 = 0)
// are also sorted by every leading part of that order, so one sorted copy serves every shape
// that is such a leading part. The 128 shapes form 35 chains (a symmetric chain decomposition
// of the subsets of positions 1 to 7), and the chains of the shapes within a window of w
// positions are those of the subsets of positions 1 to w - 1: 10 orders serve a window of 6
// (ShapeChains.EveryShapeLeadsOneChain, tests/discovery/window_index_test.cpp).
#pragma once

#include <vector>

namespace tessorwind {

constexpr int max_window = 8;

struct shape_place {
  int chain;
  int depth;  // the shape is the first depth positions of the chain
};

// fixed holds bit j for fixed position j, bit 0 included.
shape_place place_of_shape(unsigned fixed);
// The positions of a chain in sort order, 0 first.
const std::vector<int>& chain_positions(int chain);
int num_shape_chains();

}  // namespace tessorwind

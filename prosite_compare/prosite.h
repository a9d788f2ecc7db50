// PROSITE patterns and their hits in the proteins.
#pragma once

#include <string>
#include <vector>

namespace calvendo {

struct s_prosite {
  std::string name;
  int num_motif_overlaps = 0;  // k: overlaps of windows bearing the motif under test
  int num_overlaps = 0;        // n: overlaps of all windows of the motif under test
};

// One hit of a pattern in one protein, residues counted from 0, end inclusive.
struct s_prosite_instance {
  s_prosite* prosite = nullptr;
  int start = -1;
  int end = -1;
};

// The hit lists of the proteins, indexed like the sequence array, each in the order of adding.
using prosite_instances = std::vector<std::vector<s_prosite_instance>>;

constexpr int max_instances = 1000;

}  // namespace calvendo

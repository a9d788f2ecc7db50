// The motif-pattern overlap test and the overlap table.
#pragma once

#include <ostream>
#include <vector>

#include "prosite_compare/motif_windows.h"
#include "prosite_compare/prosite.h"
#include "sequence/element.h"
#include "sequence/sequence.h"

namespace calvendo {

// The proteins' hits laid out protein by protein, each with its pattern's place in the pattern array.
class hit_table {
 public:
  struct hit {
    int pattern, start, end;
  };
  hit_table(const prosite_instances& instances, const std::vector<s_prosite*>& patterns);
  const hit* begin(std::size_t protein) const { return hits_.data() + first_[protein]; }
  const hit* end(std::size_t protein) const { return hits_.data() + first_[protein + 1]; }

 private:
  std::vector<hit> hits_;
  std::vector<std::size_t> first_;
};

// What the test of one motif counts.
struct motif_counts {
  int windows = 0;                  // N: windows over all proteins
  int motif_windows = 0;            // K: windows bearing the motif
  std::vector<int> overlaps;        // n by pattern: window-hit overlaps
  std::vector<int> motif_overlaps;  // k by pattern: overlaps of windows bearing the motif
};

// Counts for a block of motifs in one walk over the proteins, so that each protein's residues and
// hits are fetched once per block. A null plan (an element without motif) gets all counts 0.
void count_overlaps(const residue_index& index, const std::vector<const residue_index::plan*>& plans,
                    const hit_table& hits, std::size_t num_patterns, std::vector<motif_counts>& counts);

// Writes the lines of one element from its counts: every pattern whose tail is at most cutoff.
// The patterns' n and k are set to this element's values first.
void find_matches(std::ostream& out, const s_element& element, const motif_counts& counts,
                  const std::vector<s_prosite*>& patterns, double cutoff);

// Tests every element with a motif, cutoff 0.005 / elements / patterns, with percentage lines.
void write_matches(std::ostream& out, const std::vector<s_element*>& elements,
                   const std::vector<s_sequence*>& sequences, const prosite_instances& instances,
                   const std::vector<s_prosite*>& patterns);

}  // namespace calvendo

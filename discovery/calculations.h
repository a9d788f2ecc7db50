// Motif discovery: every window of every seed protein, with every choice of wildcards, tested
// against the seed's categories; the best results kept in a p-ordered list cut by q-value.
#pragma once

#include <cstdint>
#include <vector>

#include "common/misc.h"
#include "common/records.h"
#include "discovery/motif.h"
#include "discovery/protein.h"
#include "discovery/shape_chains.h"

namespace tessorwind {

// Copies length masks and makes position j a wildcard for every bit j set in mask.
void extract_motif(const residue_mask* window_masks, int length, residue_mask* candidate, int mask);
// The number of positions that are not wildcards.
int count_bits(const residue_mask* candidate, int length);

// Sets every entry's q to tests * p / rank and returns the largest rank whose q is at most
// q_cutoff (0 when none is): every entry before it is reported whatever its own q.
int cut_by_q_value(std::vector<s_motif*>& motifs, std::int64_t tests, double q_cutoff);

// What one search looks for and keeps; the defaults are the program's.
struct search_settings {
  int window = 6;                // longest motif
  int mininf = 4;                // least number of positions that are not wildcards
  int max_motifs = max_records;  // length of the result list
  double q_cutoff = 0.01;        // the q-value cut (cut_by_q_value)
  int only = -1;                 // the one category searched; < 0 means every category
};

// What a search needs of its settings: 2 <= mininf <= window <= max_window and
// 1 <= max_motifs <= max_records.
constexpr bool valid_search(const search_settings& s) {
  return 2 <= s.mininf && s.mininf <= s.window && s.window <= max_window && 1 <= s.max_motifs &&
         s.max_motifs <= max_records;
}

// Fills motifs (empty on entry; it owns the entries afterwards) with the list in ascending p
// and returns how many leading entries pass the cut. Needs valid_search(settings) and only below
// num_categories; throws std::invalid_argument before any work otherwise.
int find_enriched_motifs(std::vector<s_protein*>& proteins, int num_categories, const search_settings& settings,
                         std::vector<s_motif*>& motifs);

}  // namespace tessorwind

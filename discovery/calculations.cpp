#include "discovery/calculations.h"

#include <iostream>
#include <memory>
#include <unordered_map>

#include "common/hypergeometric.h"
#include "discovery/motif_list.h"
#include "discovery/window_index.h"
#include "sequence/misc.h"

namespace tessorwind {

namespace {

// The tables of one category counted from the carriers of a motif alone: the category's gold
// standard and its positives are counted once, the rest follows from the carriers in it.
class enrichment {
 public:
  enrichment(const std::vector<s_protein*>& proteins, int num_categories)
      : num_proteins_(proteins.size()), row_(num_categories, 0), gstd_size_(num_categories, 0), positives_(num_categories, 0) {
    for (std::size_t j = 0; j < proteins.size(); ++j)
      for (int c = 0; c < num_categories; ++c) {
        const signed char s = proteins[j]->membership[c];
        if (s >= 0) ++gstd_size_[c];
        if (s > 0) ++positives_[c];
      }
    // Only a category with a positive has a seed, so only such a category is ever tested.
    std::vector<int> tested;
    for (int c = 0; c < num_categories; ++c)
      if (positives_[c] > 0) {
        row_[c] = tested.size() * num_proteins_;
        tested.push_back(c);
      }
    status_.resize(tested.size() * num_proteins_);
    for (std::size_t j = 0; j < proteins.size(); ++j)
      for (int c : tested) status_[row_[c] + j] = proteins[j]->membership[c];
  }

  // An earlier protein positive in c carries the motif: that seed tested the pair already.
  // carriers: the proteins with in_gstd that carry the motif, ascending; every protein whose
  // status is 0 or more in some category has in_gstd, so no other protein counts in a table.
  bool tested_before(const std::vector<int>& carriers, int seed, int c) const {
    const signed char* status = &status_[row_[c]];
    for (int j : carriers) {
      if (j >= seed) break;
      if (status[j] > 0) return true;
    }
    return false;
  }

  double calculate_enrichment(const std::vector<int>& carriers, int c, int table[2][2]) {
    const signed char* status = &status_[row_[c]];
    int carried = 0, both = 0;
    for (int j : carriers) {
      if (status[j] >= 0) {
        ++carried;
        if (status[j] > 0) ++both;
      }
    }
    table[1][1] = both;
    table[1][0] = carried - both;
    table[0][1] = positives_[c] - both;
    table[0][0] = gstd_size_[c] - carried - table[0][1];
    if (both == 0) return 1.0;
    // The tail is a pure function of its arguments, so a stored value is the same double.
    const std::uint64_t key = (std::uint64_t(c) << 40) | (std::uint64_t(both) << 20) | std::uint64_t(carried);
    auto it = tails_.find(key);
    if (it != tails_.end()) return it->second;
    const double p = cumhyper(both, carried, positives_[c], gstd_size_[c]);
    tails_.emplace(key, p);
    return p;
  }

 private:
  std::size_t num_proteins_;
  std::vector<std::size_t> row_;     // where the row of a tested category starts
  std::vector<signed char> status_;  // one row of membership codes per tested category
  std::vector<int> gstd_size_, positives_;
  std::unordered_map<std::uint64_t, double> tails_;
};

int popcount(unsigned v) { return __builtin_popcount(v); }

}  // namespace

void extract_motif(const residue_mask* window_masks, int length, residue_mask* candidate, int mask) {
  for (int j = 0; j < length; ++j) candidate[j] = (mask & (1 << j)) ? aa_mask_any : window_masks[j];
}

int count_bits(const residue_mask* candidate, int length) {
  int n = 0;
  for (int j = 0; j < length; ++j)
    if (candidate[j] != aa_mask_any) ++n;
  return n;
}

int cut_by_q_value(std::vector<s_motif*>& motifs, std::int64_t tests, double q_cutoff) {
  const int count = static_cast<int>(motifs.size());
  for (int j = 1; j <= count; ++j) motifs[j - 1]->q = static_cast<double>(tests) * motifs[j - 1]->p / j;
  for (int j = count; j >= 1; --j)
    if (motifs[j - 1]->q <= q_cutoff) return j;
  return 0;
}

int find_enriched_motifs(std::vector<s_protein*>& proteins, int num_categories, int window, int mininf,
                         std::vector<s_motif*>& motifs, int max_motifs, double q_cutoff, int only) {
  const int num_proteins = static_cast<int>(proteins.size());
  std::vector<char> in_gstd(proteins.size());
  for (int i = 0; i < num_proteins; ++i) in_gstd[i] = proteins[i]->in_gstd != 0;
  protein_windows gstd_windows(proteins, in_gstd);
  enrichment tables(proteins, num_categories);
  motif_list list(max_motifs);
  std::int64_t tests = 0;
  int last_pct = 0;

  // The seed's own windows, per shape, for the rule that only a candidate's first start counts.
  std::vector<std::unique_ptr<window_index>> seed_shapes(9 * 256);
  std::vector<int> seed_shapes_used;
  std::vector<int> categories, carriers;
  residue_mask candidate[8];

  for (int i = 0; i < num_proteins; ++i) {
    const s_protein& seed = *proteins[i];
    if (seed.num_direct == 0 || (only >= 0 && seed.membership[only] <= 0)) continue;
    categories.clear();
    for (int c = 0; c < num_categories; ++c)
      if ((only < 0 || c == only) && seed.membership[c] > 0) categories.push_back(c);
    for (int id : seed_shapes_used) seed_shapes[id].reset();
    seed_shapes_used.clear();
    auto seed_index = [&](int length, unsigned wildcards) -> const window_index& {
      const int id = length * 256 + static_cast<int>(wildcards);
      if (!seed_shapes[id]) {
        seed_shapes[id].reset(new window_index(length, wildcards));
        seed_shapes[id]->add_windows(seed.residues.data(), seed.length, -1);
        seed_shapes[id]->finish();
        seed_shapes_used.push_back(id);
      }
      return *seed_shapes[id];
    };

    // Without a category to test, the candidates leave no trace.
    for (int length = mininf; length <= window && !categories.empty(); ++length) {
      const int ends = 1 | (1 << (length - 1));
      for (int mask = 0; mask < pow2(length); ++mask) {
        // A mask that fails the rules alone fails them at every start: X only adds wildcards.
        if ((mask & ends) || length - popcount(static_cast<unsigned>(mask)) < mininf) continue;
        for (int s = 0; s + length <= seed.length; ++s) {
          extract_motif(seed.residues.data() + s, length, candidate, mask);
          if (count_bits(candidate, length) < mininf) continue;
          if (candidate[0] == aa_mask_any || candidate[length - 1] == aa_mask_any) continue;
          const unsigned wildcards = wildcard_positions(candidate, length);
          const int first = seed_index(length, wildcards).find_first(candidate);
          if (first >= 0 && first < s) continue;
          gstd_windows.get(length, wildcards).find_carriers(candidate, carriers);
          for (int c : categories) {
            if (tables.tested_before(carriers, i, c)) continue;
            int table[2][2];
            const double p = tables.calculate_enrichment(carriers, c, table);
            ++tests;
            if (list.admits(p)) add_motif_to_list(list, candidate, length, c, p, table);
          }
        }
      }
    }

    const int pct = (100 * (i + 1)) / num_proteins;
    if (pct > last_pct) {
      std::cout << pct << "%..." << '\n' << std::flush;
      last_pct = pct;
    }
  }

  list.release(motifs);
  return cut_by_q_value(motifs, tests, q_cutoff);
}

}  // namespace tessorwind

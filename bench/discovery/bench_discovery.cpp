// Motif discovery at proteome scale: the fast search against the direct one on a subset, then the
// fast one alone on the whole input. Console output goes to a hashing sink, so both runs format
// every line and their consoles are compared by hash.
//
// bench_discovery [proteins of the subset, default 300, 0 skips it] [0 skips the full run]
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/support/search_timing.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/fixture.h"
#include "discovery/literal_search.h"
#include "sequence/misc.h"

namespace {

// Background amino-acid frequencies (percent) in the order of the residue table, a few X, B, Z.
void generate(records<s_protein>& proteins, int num_proteins, int num_categories) {
  const double freq[20] = {8.25, 5.53, 4.06, 5.45, 1.37, 3.93, 6.75, 7.07, 2.27, 5.96,
                           9.66, 5.84, 2.42, 3.86, 4.70, 6.56, 5.34, 1.08, 2.92, 6.87};
  std::vector<double> weights(freq, freq + 20);
  weights.push_back(0.05);  // X
  weights.push_back(0.02);  // B
  weights.push_back(0.02);  // Z
  std::mt19937 random(4104);
  std::discrete_distribution<int> residue(weights.begin(), weights.end());
  std::uniform_int_distribution<int> length(300, 600), size(10, 200), member(0, num_proteins - 1);
  for (int i = 0; i < num_proteins; ++i) {
    s_protein* p = new s_protein;
    p->name = "P" + std::to_string(i);
    p->length = length(random);
    for (int k = 0; k < p->length; ++k) {
      const int r = residue(random);
      p->residues.push_back(r < 20 ? (1u << r) : r == 20 ? aa_mask_any : r == 21 ? aa_mask_asx : aa_mask_glx);
    }
    p->membership.assign(num_categories, 0);
    proteins.push_back(p);
  }
  for (int c = 0; c < num_categories; ++c)
    for (int k = size(random); k > 0; --k) proteins[member(random)]->membership[c] = 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int subset = argc > 1 ? std::atoi(argv[1]) : 300;
  const bool full = argc > 2 ? std::atoi(argv[2]) != 0 : true;
  const int num_proteins = 5000, num_categories = 200;
  records<s_protein> proteins;
  generate(proteins, num_proteins, num_categories);

  bool same = true;
  if (subset > 0) {
    std::vector<s_protein*> part(proteins.begin(), proteins.begin() + subset);
    set_gold_standard(part);
    const search_timing fast = measure_search(tessorwind::find_enriched_motifs, part, num_categories, 6, 4, -1);
    std::cout << "subset of " << subset << " proteins: fast " << fast.seconds << " s, " << fast.console_bytes
              << " console bytes, " << fast.kept << " kept, " << fast.reported << " reported" << std::endl;
    const search_timing direct = measure_search(literal::find_enriched_motifs, part, num_categories, 6, 4, -1);
    same = direct.same_outputs(fast);
    std::cout << "subset of " << subset << " proteins: direct " << direct.seconds << " s; ratio "
              << direct.seconds / fast.seconds << "; outputs " << (same ? "identical" : "DIFFERENT") << std::endl;
  }

  if (full) {
    set_gold_standard(proteins);
    const search_timing all = measure_search(tessorwind::find_enriched_motifs, proteins, num_categories, 6, 4, -1);
    std::cout << "full input of " << num_proteins << " proteins, " << num_categories << " categories: fast "
              << all.seconds << " s, " << all.console_bytes << " console bytes, " << all.kept << " kept, "
              << all.reported << " reported" << std::endl;
  }
  std::cout << "peak resident memory " << peak_mb() << " MB" << std::endl;
  return same ? 0 : 1;
}

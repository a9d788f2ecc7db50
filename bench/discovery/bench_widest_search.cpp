// The widest search (-window 8 -mininf 2, one category with -only) on a proteome of the size of
// a bacterial one: every one of the 127 shapes is looked up, so the carrier index holds the
// windows of every gold-standard protein for all of them. First the fast search against the direct
// one on a subset (consoles compared by hash), then the fast one alone on the whole input.
//
// bench_widest_search [proteins of the subset, default 300, 0 skips it] [0 skips the full run]
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/search_timing.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/fixture.h"
#include "discovery/literal_search.h"
#include "sequence/misc.h"
using tessorwind::s_protein;

namespace {

constexpr int num_proteins = 4000;
constexpr int num_categories = 100;
constexpr int only = 0;

// Residues drawn evenly from the 20 letters with a few X; category 0, the one searched, holds
// every 100th protein; the others hold 10 to 300 proteins at random.
void generate(records<s_protein>& proteins) {
  std::mt19937 random(8002);
  std::uniform_int_distribution<int> length(100, 700), letter(0, 199), size(10, 300), member(0, num_proteins - 1);
  for (int i = 0; i < num_proteins; ++i) {
    s_protein* p = new s_protein;
    p->name = "Rv" + std::to_string(i);
    p->length = length(random);
    for (int k = 0; k < p->length; ++k) {
      const int r = letter(random);
      p->residues.push_back(r < 198 ? residue_mask(1) << (r % 20) : aa_mask_any);
    }
    p->membership.assign(num_categories, 0);
    if (i % 100 == 0) p->membership.set(only, 2);
    proteins.push_back(p);
  }
  for (int c = 1; c < num_categories; ++c)
    for (int k = size(random); k > 0; --k) proteins[member(random)]->membership.set(c, 2);
}

}  // namespace

int main(int argc, char** argv) {
  const int subset = argc > 1 ? std::atoi(argv[1]) : 300;
  const bool full = argc > 2 ? std::atoi(argv[2]) != 0 : true;
  records<s_protein> proteins;
  generate(proteins);
  tessorwind::search_settings widest;
  widest.window = 8;
  widest.mininf = 2;
  widest.only = only;

  bool same = true;
  if (subset > 0) {
    std::vector<s_protein*> part(proteins.begin(), proteins.begin() + subset);
    set_gold_standard(part);
    const search_timing fast = measure_search(tessorwind::find_enriched_motifs, part, num_categories, widest);
    const search_timing direct = measure_search(literal::find_enriched_motifs, part, num_categories, widest);
    same = direct.same_outputs(fast);
    std::cout << "subset of " << subset << " proteins: fast " << fast.seconds << " s, direct " << direct.seconds
              << " s; ratio " << direct.seconds / fast.seconds << "; " << fast.console_bytes << " console bytes, "
              << fast.reported << " reported; outputs " << (same ? "identical" : "DIFFERENT") << std::endl;
  }
  std::cout << "peak resident memory after the subset " << peak_mb() << " MB" << std::endl;

  if (full) {
    set_gold_standard(proteins);
    const search_timing all = measure_search(tessorwind::find_enriched_motifs, proteins, num_categories, widest);
    std::cout << "full input of " << num_proteins << " proteins, window 8, mininf 2, one category: fast "
              << all.seconds << " s, " << all.console_bytes << " console bytes, " << all.reported << " reported"
              << std::endl;
  }
  std::cout << "peak resident memory " << peak_mb() << " MB" << std::endl;
  return same ? 0 : 1;
}

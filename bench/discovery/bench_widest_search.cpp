// The widest search (-window 8 -mininf 2, one category with -only) on a proteome of the size of
// a bacterial one: every one of the 127 shapes is looked up, so the carrier index holds the
// windows of every gold-standard protein for all of them. First the fast search against the direct
// one on a subset (consoles compared by hash), then the fast one alone on the whole input.
//
// bench_widest_search [proteins of the subset, default 60, 0 skips it] [0 skips the full run]
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "bench/support/hashing_buffer.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/fixture.h"
#include "discovery/literal_search.h"
#include "sequence/misc.h"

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
    if (i % 100 == 0) p->membership[only] = 2;
    proteins.push_back(p);
  }
  for (int c = 1; c < num_categories; ++c)
    for (int k = size(random); k > 0; --k) proteins[member(random)]->membership[c] = 2;
}

struct outcome {
  double seconds = 0;
  int reported = 0;
  std::uint64_t console_hash = 0, console_bytes = 0;
  std::vector<double> q;
};

template <class Search>
outcome measure(Search search, std::vector<s_protein*>& proteins) {
  hashing_buffer sink;
  std::streambuf* old = std::cout.rdbuf(&sink);
  records<tessorwind::s_motif> motifs;
  const auto start = std::chrono::steady_clock::now();
  outcome o;
  o.reported = search(proteins, num_categories, 8, 2, motifs, max_records, 0.01, only);
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout.rdbuf(old);
  o.console_hash = sink.hash;
  o.console_bytes = sink.bytes;
  for (const tessorwind::s_motif* m : motifs) o.q.push_back(m->q);
  return o;
}

double peak_mb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  const int subset = argc > 1 ? std::atoi(argv[1]) : 60;
  const bool full = argc > 2 ? std::atoi(argv[2]) != 0 : true;
  records<s_protein> proteins;
  generate(proteins);

  bool same = true;
  if (subset > 0) {
    std::vector<s_protein*> part(proteins.begin(), proteins.begin() + subset);
    set_gold_standard(part);
    const outcome fast = measure(tessorwind::find_enriched_motifs, part);
    const outcome direct = measure(literal::find_enriched_motifs, part);
    same = direct.console_hash == fast.console_hash && direct.console_bytes == fast.console_bytes &&
           direct.reported == fast.reported && direct.q == fast.q;
    std::cout << "subset of " << subset << " proteins: fast " << fast.seconds << " s, direct " << direct.seconds
              << " s; ratio " << direct.seconds / fast.seconds << "; " << fast.console_bytes << " console bytes, "
              << fast.reported << " reported; outputs " << (same ? "identical" : "DIFFERENT") << std::endl;
  }
  std::cout << "peak resident memory after the subset " << peak_mb() << " MB" << std::endl;

  if (full) {
    set_gold_standard(proteins);
    const outcome all = measure(tessorwind::find_enriched_motifs, proteins);
    std::cout << "full input of " << num_proteins << " proteins, window 8, mininf 2, one category: fast "
              << all.seconds << " s, " << all.console_bytes << " console bytes, " << all.reported << " reported"
              << std::endl;
  }
  std::cout << "peak resident memory " << peak_mb() << " MB" << std::endl;
  return same ? 0 : 1;
}

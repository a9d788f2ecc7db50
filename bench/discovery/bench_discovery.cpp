// Motif discovery on a generated proteome annotated like a bacterial one: about one category per
// protein in a term tree, four in five proteins annotated, each to a few terms and all their
// ancestors, categories under 10 positives out of the training sets. First the fast search
// against the direct one on a small proteome of the same kind, then the fast one alone on N
// proteins. Console output goes to a hashing sink, so both runs format every line and their
// consoles are compared by hash. Run one N per process: the peak memory is the process's.
//
// bench_discovery [N, default 5000] [proteins of the compared proteome, default 250, 0 skips it]
#include <algorithm>
#include <chrono>
#include <cmath>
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
using tessorwind::s_protein;

namespace {

const int min_size = 10;

struct proteome {
  records<s_protein> proteins;
  int num_categories = 0;
};

void generate(proteome& g, int num_proteins, unsigned seed) {
  // Background amino-acid frequencies (percent) in the order of the residue table, a few X, B, Z.
  const double freq[20] = {8.25, 5.53, 4.06, 5.45, 1.37, 3.93, 6.75, 7.07, 2.27, 5.96,
                           9.66, 5.84, 2.42, 3.86, 4.70, 6.56, 5.34, 1.08, 2.92, 6.87};
  std::vector<double> weights(freq, freq + 20);
  weights.push_back(0.05);  // X
  weights.push_back(0.02);  // B
  weights.push_back(0.02);  // Z
  std::mt19937 random(seed);
  std::discrete_distribution<int> residue(weights.begin(), weights.end());
  std::lognormal_distribution<double> length(5.6, 0.55);  // median 270, mean about 315

  // A random recursive graph under three roots, one term in eight with a second parent:
  // sizes fall off as in an ontology, depth grows with the log of the number of terms.
  g.num_categories = num_proteins;
  std::vector<std::vector<int>> parents(g.num_categories);
  for (int c = 3; c < g.num_categories; ++c) {
    parents[c].push_back(static_cast<int>(random() % c));
    if (random() % 8 == 0) parents[c].push_back(static_cast<int>(random() % c));
  }

  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < num_proteins; ++i) {
    s_protein* p = new s_protein;
    p->name = "P" + std::to_string(i);
    p->length = std::min(3000, std::max(30, static_cast<int>(length(random))));
    for (int k = 0; k < p->length; ++k) {
      const int r = residue(random);
      p->residues.push_back(r < 20 ? (1u << r) : r == 20 ? aa_mask_any : r == 21 ? aa_mask_asx : aa_mask_glx);
    }
    // Unannotated proteins are in no training set; annotated ones get 1 to 6 terms.
    const bool annotated = unit(random) < 0.82;
    p->membership.assign(g.num_categories, annotated ? 0 : -1);
    if (annotated)
      for (int direct = 1 + static_cast<int>(random() % 3) + static_cast<int>(random() % 4); direct > 0; --direct) {
        const int c = static_cast<int>(random() % g.num_categories);
        p->membership.set(c, 2);
        std::vector<int> up(parents[c]);
        while (!up.empty()) {
          const int a = up.back();
          up.pop_back();
          if (p->membership[a] > 0) continue;  // its ancestors are set already
          p->membership.set(a, 1);
          up.insert(up.end(), parents[a].begin(), parents[a].end());
        }
      }
    g.proteins.push_back(p);
  }
  // One category in ten gets a motif of five letters planted in half its positives.
  for (int c = 0; c < g.num_categories; ++c) {
    if (random() % 10 != 0) continue;
    residue_mask motif[5];
    for (residue_mask& m : motif) m = 1u << (random() % 20);
    for (s_protein* p : g.proteins)
      if (p->membership[c] > 0 && random() % 2 == 0) {
        const std::size_t at = random() % (p->residues.size() - 4);
        std::copy(motif, motif + 5, p->residues.begin() + at);
      }
  }
  // Trimming leaves a few negatives out of some categories' gold standards.
  for (int c = 0; c < g.num_categories; ++c)
    if (random() % 4 == 0)
      for (int k = static_cast<int>(random() % 40); k > 0; --k) {
        auto s = g.proteins[random() % num_proteins]->membership[c];
        if (s == 0) s = -1;
      }
  std::vector<int> positives(g.num_categories, 0);
  for (const s_protein* p : g.proteins)
    for (int c = 0; c < g.num_categories; ++c) positives[c] += p->membership[c] > 0;
  for (s_protein* p : g.proteins)
    for (int c = 0; c < g.num_categories; ++c)
      if (positives[c] < min_size) {
        auto s = p->membership[c];
        if (s > 0) s = -2;
        if (s == 0) s = -3;
      }
  set_gold_standard(g.proteins);
}

void describe(const proteome& g) {
  std::size_t residues = 0, in_training = 0, seeds = 0, seed_categories = 0;
  for (const s_protein* p : g.proteins) {
    residues += p->residues.size();
    if (p->num_direct == 0) continue;
    ++seeds;
    seed_categories += p->num_direct;
  }
  std::vector<char> kept(g.num_categories, 0);
  for (const s_protein* p : g.proteins)
    for (int c = 0; c < g.num_categories; ++c)
      if (p->membership[c] > 0) kept[c] = 1;
  for (char k : kept) in_training += k;
  std::cout << g.proteins.size() << " proteins (" << residues << " residues), " << g.num_categories
            << " categories, " << in_training << " of at least " << min_size << " positives, " << seeds
            << " seeds in " << static_cast<double>(seed_categories) / seeds << " categories each" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  const int num_proteins = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int compared = argc > 2 ? std::atoi(argv[2]) : 250;

  bool same = true;
  if (compared > 0) {
    proteome small;
    generate(small, compared, 4104);
    describe(small);
    const search_timing fast = measure_search(tessorwind::find_enriched_motifs, small.proteins, small.num_categories,
                                              tessorwind::search_settings{});
    const search_timing direct = measure_search(literal::find_enriched_motifs, small.proteins, small.num_categories,
                                                tessorwind::search_settings{});
    same = fast.same_outputs(direct);
    std::cout << "  fast " << fast.seconds << " s, direct " << direct.seconds << " s, ratio "
              << direct.seconds / fast.seconds << "; " << fast.tests << " tests, " << fast.console_bytes
              << " console bytes, " << fast.kept << " kept, " << fast.reported << " reported; outputs "
              << (same ? "identical" : "DIFFERENT") << std::endl;
  }

  if (num_proteins > 0) {
    proteome g;
    generate(g, num_proteins, 4104 + num_proteins);
    describe(g);
    const search_timing all =
        measure_search(tessorwind::find_enriched_motifs, g.proteins, g.num_categories, tessorwind::search_settings{});
    std::cout << "  fast " << all.seconds << " s, " << all.tests << " tests ("
              << 1e9 * all.seconds / all.tests << " ns a test), " << all.console_bytes << " console bytes, "
              << all.kept << " kept, " << all.reported << " reported" << std::endl;
  }
  std::cout << "peak resident memory " << peak_mb() << " MB" << std::endl;
  return same ? 0 : 1;
}

// The fast search against the direct one on generated inputs: the same console, the same list to
// the last bit, the same cut and the same SE file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/write.h"
#include "fixture.h"
#include "literal_search.h"
#include "support/test_support.h"

namespace {

using tessorwind::s_motif;

struct generated {
  records<tessorwind::s_protein> proteins;
  int num_categories = 0;
  tessorwind::search_settings settings;
};

struct shape {
  std::string alphabet;
  int min_letters, min_proteins, max_proteins, min_length, max_length, max_categories;
  std::vector<int> list_sizes;
  std::vector<signed char> statuses;  // drawn alike for every protein and category
};

const std::vector<signed char> mixed = {2, 1, 0, 0, 0, -1, -2, -3};

// Few letters, so that motifs recur; B, Z and X among them; small categories.
const shape varied = {"ANDQEKBZXANDQEGA", 4, 2, 15, 0, 23, 4, {1, 3, 10, 40, 100000}, mixed};
// Two or three letters and short lists: the list is full early and most tails tie with others,
// among them the list's last p-value, so the results kept out of a full list meet every rule.
const shape tied = {"ACA", 2, 2, 30, 0, 15, 4, {1, 2, 3, 5, 8}, mixed};
// Short proteins of mostly A and half the statuses positive: hundreds of carriers a motif and
// seeds in scores of categories, so counts pass a byte and a seed's categories a word.
const shape crowded = {"AACA", 2, 260, 300, 2, 6, 150, {20, 300, 100000}, {2, 1, 1, 1, 0, 0, -1, -2}};

void generate(std::mt19937& random, const shape& kind, generated& g) {
  const std::string& alphabet = kind.alphabet;
  const int num_proteins =
      kind.min_proteins + static_cast<int>(random() % (kind.max_proteins - kind.min_proteins + 1));
  g.num_categories = 1 + static_cast<int>(random() % kind.max_categories);
  const int letters =
      kind.min_letters + static_cast<int>(random() % (alphabet.size() - kind.min_letters));
  for (int i = 0; i < num_proteins; ++i) {
    std::string residues;
    const int length =
        kind.min_length + static_cast<int>(random() % (kind.max_length - kind.min_length + 1));
    for (int k = 0; k < length; ++k) residues += alphabet[random() % letters];
    std::vector<signed char> membership;
    for (int c = 0; c < g.num_categories; ++c) membership.push_back(kind.statuses[random() % kind.statuses.size()]);
    g.proteins.push_back(make_protein("p" + std::to_string(i), residues, membership));
  }
  set_gold_standard(g.proteins);
  g.settings.mininf = 2 + static_cast<int>(random() % 3);
  g.settings.window = std::min(8, g.settings.mininf + static_cast<int>(random() % 5));
  g.settings.max_motifs = kind.list_sizes[random() % kind.list_sizes.size()];
  g.settings.only = random() % 3 == 0 ? static_cast<int>(random() % g.num_categories) : -1;
  const double cutoffs[] = {0.0, 0.01, 0.5, 1.0, 100.0};
  g.settings.q_cutoff = cutoffs[random() % 5];
}

struct outcome {
  std::string console, se;
  int reported = 0;
  records<s_motif> motifs;
};

template <class Search, class Write>
void run(generated& g, Search search, Write write_se, outcome& o) {
  {
    cout_capture capture;
    o.reported = search(g.proteins, g.num_categories, g.settings, o.motifs);
    o.console = capture.text();
  }
  std::ostringstream se;
  write_se(se, o.motifs, o.reported, g.proteins);
  o.se = se.str();
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void compare(generated& g) {
  outcome fast, direct;
  run(g, tessorwind::find_enriched_motifs, tessorwind::write_se, fast);
  run(g, literal::find_enriched_motifs, literal::write_se, direct);
  ASSERT_EQ(fast.console, direct.console);
  ASSERT_EQ(fast.reported, direct.reported);
  ASSERT_EQ(fast.se, direct.se);
  ASSERT_EQ(fast.motifs.size(), direct.motifs.size());
  for (std::size_t k = 0; k < fast.motifs.size(); ++k) {
    const s_motif& a = *fast.motifs[k];
    const s_motif& b = *direct.motifs[k];
    ASSERT_EQ(a.category, b.category);
    ASSERT_TRUE(same_bits(a.p, b.p));
    ASSERT_TRUE(same_bits(a.q, b.q));
    ASSERT_EQ(a.masks, b.masks);
    ASSERT_EQ(std::memcmp(a.table, b.table, sizeof a.table), 0);
  }
}

void compare_on(const shape& kind, unsigned seed, int trials) {
  std::mt19937 random(seed);
  for (int trial = 0; trial < trials; ++trial) {
    generated g;
    generate(random, kind, g);
    SCOPED_TRACE("trial " + std::to_string(trial));
    compare(g);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(FastSearch, EqualsTheDirectSearchOnGeneratedInputs) { compare_on(varied, 20100, 400); }

TEST(FastSearch, EqualsTheDirectSearchWhereFullListsMeetTiedTails) { compare_on(tied, 20101, 300); }

TEST(FastSearch, EqualsTheDirectSearchWithManyCarriersAndCategories) { compare_on(crowded, 20102, 2); }

}  // namespace

// Every protein carries AC and one in four ACC, so the counts of a motif pass 255: in the
// categories of the first kind most carriers are positive, in those of the second most are out.
// The numbers of categories put a seed's categories at, under and past a word (the counters' blocks
// of every width: SeedCategories.CountsEqualPlainCounting, tests/discovery/seed_categories_test.cpp).
TEST(FastSearch, EqualsTheDirectSearchWhereCountsPassAByte) {
  for (int num_categories : {3, 13, 56, 64, 65, 126}) {
    SCOPED_TRACE(std::to_string(num_categories) + " categories");
    generated g;
    g.num_categories = num_categories;
    for (int i = 0; i < 330; ++i) {
      std::vector<signed char> membership;
      for (int c = 0; c < num_categories; ++c) {
        signed char status = (i * (c + 1)) % 3 == 0 ? 1 : 0;
        if (c % 3 == 0) status = (i + c) % 10 != 0 ? 2 : 0;
        if (c % 3 == 1) status = (i + c) % 7 == 0 ? 1 : i % 50 != 0 ? -1 : 0;
        membership.push_back(status);
      }
      g.proteins.push_back(make_protein("p" + std::to_string(i), i % 4 == 0 ? "ACC" : "ACA", membership));
    }
    set_gold_standard(g.proteins);
    g.settings.window = 3;
    g.settings.mininf = 2;
    g.settings.max_motifs = num_categories;
    g.settings.q_cutoff = 1.0;
    compare(g);
    if (HasFatalFailure()) return;
  }
}

#include "classifier/enrichment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "classifier/upper_tail.h"
#include "common/hypergeometric.h"
#include "literal.h"
#include "support/test_support.h"
#include "world.h"

namespace lumiquex {

TEST(Enrichment, UpperTailEqualsCumhyperBitForBit) {
  // Small populations exhaustively, with arguments one past each margin as the left-out tables give.
  for (int N = -1; N <= 24; ++N)
    for (int K = -1; K <= N + 1; ++K)
      for (int n = -1; n <= N + 1; ++n)
        for (int k = -1; k <= 4 + (K < n ? K : n); ++k)
          ASSERT_EQ(upper_tail(factln, k, K, n, N), cumhyper(k, K, n, N)) << k << ' ' << K << ' ' << n << ' ' << N;
  // Proteome-sized tables, tails starting below, at and far above the mode.
  std::mt19937 gen(7);
  for (int i = 0; i < 4000; ++i) {
    const int N = 100 + static_cast<int>(gen() % 20000);
    const int K = static_cast<int>(gen() % 600) % N;
    const int n = static_cast<int>(gen() % N);
    const int upper = K < n ? K : n;
    const int k = static_cast<int>(gen() % (upper + 2)) - 1;
    ASSERT_EQ(upper_tail(factln, k, K, n, N), cumhyper(k, K, n, N)) << k << ' ' << K << ' ' << n << ' ' << N;
    ASSERT_EQ(upper_tail(factln, k, K - 1, n, N - 1), cumhyper(k, K - 1, n, N - 1));
  }
  // Large categories and common elements: both margins anywhere in the population, tails that
  // start below the support, inside it and just around the mode, each also with one item left out.
  std::mt19937_64 wide(3);
  for (int i = 0; i < 1500; ++i) {
    const int N = 1 + static_cast<int>(wide() % 3000);
    const int K = static_cast<int>(wide() % (N + 1)), n = static_cast<int>(wide() % (N + 1));
    const int upper = K < n ? K : n, low = n + K - N > 0 ? n + K - N : 0;
    const int mode = static_cast<int>(static_cast<double>(K + 1) * (n + 1) / (N + 2));
    const int starts[4] = {low - 1, low + static_cast<int>(wide() % (upper - low + 1)), mode - 1, mode + 1};
    for (int k : starts)
      for (int d = 0; d < 2; ++d)
        ASSERT_EQ(upper_tail(factln, k - d, K - d, n - d, N - d), cumhyper(k - d, K - d, n - d, N - d))
            << k - d << ' ' << K - d << ' ' << n - d << ' ' << N - d;
  }
}

TEST(Enrichment, LeaveOneOutPValues) {
  struct row {
    int table[2][2];  // [positive][carries]
    double over, under_at_least, p;
  };
  const row rows[] = {
      // Three positives carry the element, three negatives do not: the full table gives 0.05,
      // leaving out a positive carrier or a negative non-carrier gives 0.1.
      {{{3, 0}, {0, 3}}, 0.1, 1.0, 0.1},
      // Carried by every protein of two positives and two negatives.
      {{{0, 2}, {0, 2}}, 2.0, 2.0, 2.0},
  };
  for (const row& r : rows) {
    const int category_totals[2] = {r.table[0][0] + r.table[0][1], r.table[1][0] + r.table[1][1]};
    const int element_totals[2] = {r.table[0][0] + r.table[1][0], r.table[0][1] + r.table[1][1]};
    const int n = category_totals[0] + category_totals[1];
    const double over = calc_pvalue_overrep(r.table, category_totals, element_totals, n);
    const double under = calc_pvalue_underrep(r.table, category_totals, element_totals, n);
    EXPECT_NEAR(over, r.over, 1e-9);
    EXPECT_GT(under, r.under_at_least - 1e-9);
    EXPECT_NEAR(over < under ? over : under, r.p, 1e-9);
    EXPECT_EQ(over, literal_pvalue(r.table, category_totals, element_totals, n, true));
  }
  const int table[2][2] = {{3, 0}, {0, 3}}, category_totals[2] = {3, 3}, element_totals[2] = {3, 3};
  EXPECT_NEAR(cumhyper(3, 3, 3, 6), 0.05, 1e-12);
  EXPECT_GT(calc_pvalue_underrep(table, category_totals, element_totals, 6), 1.0);
}

TEST(Enrichment, QValuesAndStepUpSelection) {
  struct row {
    double p[3], cutoff, q[3];
    int num_selected;
  };
  const row rows[] = {
      {{0.001, 0.002, 0.5}, 0.01, {0.006, 0.006, 1.0}, 2},
      // The second entry's own q-value is above the cutoff, but a later rank passes.
      {{0.001, 0.004, 0.0045}, 0.01, {0.006, 0.012, 0.009}, 3},
      {{0.001, 0.004, 0.0045}, 0.005, {0.006, 0.012, 0.009}, 0},
      // A q-value equal to the cutoff passes (0.0045 / 0.5 is exact).
      {{0.001, 0.004, 0.0045}, 0.0045 / 0.5, {0.006, 0.012, 0.009}, 3},
  };
  for (const row& r : rows) {
    s_category category;
    s_category::s_statistics entries[3];
    category.statistics = entries;
    // Given out of order: the sort puts them in ascending p-value.
    const int order[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
      entries[i].p_value = r.p[order[i]];
      entries[i].element = order[i];
    }
    calculate_q_values(entries, 3, 3);
    select_elements(category, 3, r.cutoff);
    EXPECT_EQ(category.num_selected, r.num_selected) << r.cutoff;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(entries[i].element, i);
      EXPECT_NEAR(entries[i].q_value, r.q[i], 1e-12);
      EXPECT_EQ(entries[i].selected, i < r.num_selected);
    }
  }
}

namespace {

// Runs both sides on the same world and compares what the fast side keeps: the selected
// entries, which are the literal's first ranks. Returns the number of tied neighbours.
int compare_with_literal(unsigned seed, int num_elements, int num_categories, double q, bool wide) {
  world fast, literal;
  make_world(fast, seed, 90, num_elements, num_categories, wide);
  make_world(literal, seed, 90, num_elements, num_categories, wide);
  {
    cout_capture quiet;
    calculate_enrichment_scores(fast.proteins, fast.categories, fast.elements, q, fast.statistics);
  }
  literal_enrichment_scores(literal.proteins, literal.categories, num_elements, q);
  int ties = 0;
  for (std::size_t c = 0; c < fast.categories.size(); ++c) {
    EXPECT_EQ(fast.categories[c]->num_selected, literal.categories[c]->num_selected) << seed << ' ' << c;
    if (fast.categories[c]->num_selected != literal.categories[c]->num_selected) return ties;
    for (int e = 0; e < fast.categories[c]->num_selected; ++e) {
      const s_category::s_statistics& a = fast.categories[c]->statistics[e];
      const s_category::s_statistics& b = literal.categories[c]->statistics[e];
      EXPECT_EQ(a.element, b.element) << seed << ' ' << c << ' ' << e;
      EXPECT_EQ(a.p_value, b.p_value);
      EXPECT_EQ(a.q_value, b.q_value);
      EXPECT_EQ(a.selected, b.selected);
      EXPECT_FALSE(a.included);
      for (int r = 0; r < 2; ++r)
        for (int h = 0; h < 2; ++h) EXPECT_EQ(a.table[r][h], b.table[r][h]);
      if (e > 0 && a.p_value == fast.categories[c]->statistics[e - 1].p_value) ++ties;
    }
  }
  return ties;
}

}  // namespace

TEST(Enrichment, MatchesLiteralTablesOnGeneratedWorldsTiesIncluded) {
  for (unsigned seed = 1; seed <= 6; ++seed)
    for (double q : {0.5, 3.0})
      EXPECT_GT(compare_with_literal(seed, 28, 7, q, false), 0) << "the generated world should hold equal p-values";
}

TEST(Enrichment, MatchesLiteralWhateverGroupIsLargestAndWhenTotalsRepeat) {
  // Any of positives, negatives and proteins outside the training set can be the largest
  // group (the one counted from the others), and categories of equal totals share p-values.
  int largest[3] = {0, 0, 0}, same_totals = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    world w;
    make_world(w, seed, 90, 30, 9, true);
    int sizes[9][3] = {};
    for (std::size_t c = 0; c < 9; ++c) {
      for (const s_protein* p : w.proteins) ++sizes[c][p->membership[c] < 0 ? 0 : (p->membership[c] == 0 ? 1 : 2)];
      ++largest[std::max_element(sizes[c], sizes[c] + 3) - sizes[c]];
      if (c % 3 != 2) continue;
      bool differ = false;
      for (const s_protein* p : w.proteins) differ = differ || p->membership[c] != p->membership[c - 1];
      same_totals += differ && sizes[c][1] == sizes[c - 1][1] && sizes[c][2] == sizes[c - 1][2];
    }
    for (double q : {0.5, 3.0, 100.0}) compare_with_literal(seed, 30, 9, q, true);
  }
  for (int g = 0; g < 3; ++g) EXPECT_GT(largest[g], 2) << g;
  EXPECT_GT(same_totals, 0);
}

TEST(Enrichment, ProgressDots) {
  struct row {
    int categories;
    std::string dots;
  };
  const row rows[] = {{0, "\n"}, {3, "...\n"}, {250, std::string(100, '.') + "\n"}};
  for (const row& r : rows) {
    world w;
    add_protein(w, "p", std::vector<signed char>(static_cast<std::size_t>(r.categories), 0), "");
    name_records(w, 0, r.categories);
    cout_capture out;
    calculate_enrichment_scores(w.proteins, w.categories, w.elements, 0.5, w.statistics);
    EXPECT_EQ(out.text(), r.dots);
    for (s_category* c : w.categories) EXPECT_EQ(c->num_selected, 0);
  }
}

}  // namespace lumiquex

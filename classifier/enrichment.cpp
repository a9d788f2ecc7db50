#include "classifier/enrichment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

#include "common/hypergeometric.h"

namespace {

// The point probability falls from j to j + 1 (integer form of the ratio of successive terms).
bool falling_after(int j, int K, int n, int N) {
  const std::int64_t left = std::int64_t(K - j) * (n - j);
  const std::int64_t right = std::int64_t(j + 1) * (N - K - n + j + 1);
  return left < right;
}

double largest(const double* tails, int count) {
  double best = tails[0];
  for (int i = 1; i < count; ++i)
    if (tails[i] > best) best = tails[i];
  return best;
}

// cumhyper's sum with the log-factorials taken from lf; the four that do not depend on the term
// are added once, in hypergeom's order, so every term is the same double
// (Enrichment.UpperTailEqualsCumhyperBitForBit, tests/classifier/enrichment_test.cpp).
template <class L>
double tail_sum(const L& lf, int k, int K, int n, int N) {
  const int upper = K < n ? K : n;
  if (k > upper) return 0.0;
  // With every log-factorial argument non-negative a term is the true point probability, which
  // falls steadily past the mode. The computed terms stray from it by far less than a factor 2,
  // so once a falling term is below a quarter of the sum's last place (or exp has underflowed)
  // every later term rounds away and the sum is final.
  const bool margins = K >= 0 && n >= 0 && N - K >= 0 && N - n >= 0;
  const double no_sum = 1e-290;
  double head = lf(K);
  head += lf(N - K);
  head += lf(n);
  head += lf(N - n);
  const double total = lf(N);
  double sum = 0.0;
  for (int j = k; j <= upper; ++j) {
    double s = head;
    s -= lf(j);
    s -= total;
    s -= lf(K - j);
    s -= lf(n - j);
    s -= lf(N - K - n + j);
    const double term = std::exp(s);
    sum += term;
    if (margins && j >= 0 && N - K - n + j >= 0 && falling_after(j, K, n, N)) {
      if (s < -746.0) break;
      // ulp(sum) <= sum * 2^-52, so the exact test is needed only for terms this small.
      if (sum >= no_sum && 4.0 * term < sum * 2.3e-16 &&
          4.0 * term < std::nextafter(sum, std::numeric_limits<double>::infinity()) - sum)
        break;
    }
  }
  return sum;
}

// factln(i) for i up to the size of the training set, as a table.
struct log_factorials {
  std::vector<double> values;
  explicit log_factorials(int largest) {
    for (int i = 0; i <= largest; ++i) values.push_back(factln(i));
  }
  double operator()(int i) const {
    if (i < 2) return 0.0;
    const std::size_t at = static_cast<std::size_t>(i);
    return at < values.size() ? values[at] : factln(i);
  }
};

template <class L>
double largest_tail(const L& lf, int a, int C, int E, int n) {
  const double tails[5] = {tail_sum(lf, a, C, E, n), tail_sum(lf, a - 1, C - 1, E - 1, n - 1),
                           tail_sum(lf, a, C - 1, E, n - 1), tail_sum(lf, a, C, E - 1, n - 1),
                           tail_sum(lf, a, C, E, n - 1)};
  return largest(tails, 5);
}

double direct_factln(int i) { return factln(i); }

}  // namespace

double upper_tail(int k, int K, int n, int N) { return tail_sum(direct_factln, k, K, n, N); }

double calc_pvalue_overrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n) {
  return largest_tail(direct_factln, table[1][1], category_totals[1], element_totals[1], n);
}

double calc_pvalue_underrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n) {
  return largest_tail(direct_factln, table[0][1], category_totals[0], element_totals[1], n);
}

int compare_p_values(const s_category::s_statistics& a, const s_category::s_statistics& b) {
  if (a.p_value < b.p_value) return -1;
  if (a.p_value > b.p_value) return 1;
  return 0;
}

void calculate_q_values(s_category::s_statistics* entries, int count) {
  std::stable_sort(entries, entries + count, [](const s_category::s_statistics& a, const s_category::s_statistics& b) {
    return compare_p_values(a, b) < 0;
  });
  const double tests = 2.0 * count;
  for (int i = 1; i <= count; ++i) entries[i - 1].q_value = entries[i - 1].p_value / (i / tests);
}

void select_elements(s_category& category, int count, double q_cutoff) {
  s_category::s_statistics* entries = category.statistics;
  category.num_selected = 0;
  int i = count - 1;
  for (; i >= 0 && !(entries[i].q_value <= q_cutoff); --i) entries[i].selected = false;
  if (i < 0) return;
  category.num_selected = i + 1;
  for (; i >= 0; --i) entries[i].selected = true;
}

void calculate_enrichment_scores(const std::vector<s_protein*>& proteins, std::vector<s_category*>& categories,
                                 const std::vector<s_element*>& elements, double q_cutoff) {
  const std::size_t num_proteins = proteins.size(), num_elements = elements.size();
  // Carrier lists of every element, counted once for the run.
  std::vector<std::size_t> first(num_elements + 1, 0);
  for (const s_protein* p : proteins)
    for (std::size_t e = 0; e < num_elements; ++e) first[e + 1] += p->has_element[e];
  for (std::size_t e = 0; e < num_elements; ++e) first[e + 1] += first[e];
  std::vector<int> carriers(first[num_elements]);
  {
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < num_proteins; ++i)
      for (std::size_t e = 0; e < num_elements; ++e)
        if (proteins[i]->has_element[e]) carriers[next[e]++] = static_cast<int>(i);
  }
  const log_factorials lf(static_cast<int>(num_proteins));

  // side[i]: 0 outside the training set, 1 negative, 2 positive.
  std::vector<unsigned char> side(num_proteins);
  const int num_categories = static_cast<int>(categories.size());
  int last_percent = 0;
  for (int c = 0; c < num_categories; ++c) {
    int category_totals[2] = {0, 0};
    for (std::size_t i = 0; i < num_proteins; ++i) {
      const signed char code = proteins[i]->membership[static_cast<std::size_t>(c)];
      side[i] = code < 0 ? 0 : (code == 0 ? 1 : 2);
      if (code >= 0) ++category_totals[code != 0 ? 1 : 0];
    }
    const int n = category_totals[0] + category_totals[1];

    s_category::s_statistics* entries = categories[static_cast<std::size_t>(c)]->statistics;
    for (std::size_t e = 0; e < num_elements; ++e) {
      int counts[3] = {0, 0, 0};
      for (std::size_t k = first[e]; k < first[e + 1]; ++k) ++counts[side[static_cast<std::size_t>(carriers[k])]];
      const int ce = counts[2], cne = counts[1];
      s_category::s_statistics& entry = entries[e];
      entry.table[1][1] = ce;
      entry.table[1][0] = category_totals[1] - ce;
      entry.table[0][1] = cne;
      entry.table[0][0] = category_totals[0] - cne;
      const int carried = ce + cne;
      const double over = largest_tail(lf, ce, category_totals[1], carried, n);
      const double under = largest_tail(lf, cne, category_totals[0], carried, n);
      entry.p_value = over < under ? over : under;
      entry.element = static_cast<int>(e);
    }
    calculate_q_values(entries, static_cast<int>(num_elements));
    select_elements(*categories[static_cast<std::size_t>(c)], static_cast<int>(num_elements), q_cutoff);

    const int percent = (100 * (c + 1)) / num_categories;
    if (percent > last_percent) {
      std::cout << '.' << std::flush;
      last_percent = percent;
    }
  }
  std::cout << '\n' << std::flush;
}

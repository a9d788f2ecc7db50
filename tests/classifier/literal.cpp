/*
 * Reference computations for the classifier, done by direct counting so the fast routines can be
 * compared with them result for result. literal_enrichment_scores scans every protein to build
 * each category's per-element 2x2 tables, scores them with literal_pvalue, then sorts, sets
 * q-values and marks the selected prefix. literal_best_classifier reads that sorted, selected
 * array: literal_raw_likelihoods sets per-element ratios, literal_likelihoods multiplies the
 * included ones, and literal_AUC ranks proteins through the shared sort_by_likelihood and
 * pairwise_fps helpers. The proteins' ratios, likelihood and fp fields are overwritten along the
 * way.
 */
#include "literal.h"

#include <algorithm>

#include "common/frame.h"
#include "common/hypergeometric.h"

namespace lumiquex {

// Row 1 holds proteins with a positive membership code and row 0 those with code 0; a is the
// carriers in the tested row. The result is the largest of the full-table tail and four
// one-left-out tails, so it is never below the full-table value. For row 0 {3,0} and row 1 {0,3},
// the full tail cumhyper(3,3,3,6) is 0.05 and dropping a row-1 carrier gives cumhyper(2,2,2,5) =
// 0.1, which is returned.
double literal_pvalue(const int table[2][2], const int category_totals[2], const int element_totals[2], int n,
                      bool over) {
  const int a = over ? table[1][1] : table[0][1];
  const int C = over ? category_totals[1] : category_totals[0];
  const int E = element_totals[1];
  double best = cumhyper(a, C, E, n);
  // Each leave-out is tried whether or not such a protein exists, so arguments reach -1 when a
  // cell or margin is zero.
  const double others[4] = {cumhyper(a - 1, C - 1, E - 1, n - 1), cumhyper(a, C - 1, E, n - 1),
                            cumhyper(a, C, E - 1, n - 1), cumhyper(a, C, E, n - 1)};
  for (double t : others)
    if (t > best) best = t;
  return best;
}

void literal_enrichment_scores(const std::vector<s_protein*>& proteins, std::vector<s_category*>& categories,
                               int num_elements, double q_cutoff) {
  for (std::size_t c = 0; c < categories.size(); ++c) {
    s_category::s_statistics* entries = categories[c]->statistics;
    for (int e = 0; e < num_elements; ++e) {
      int table[2][2] = {{0, 0}, {0, 0}}, category_totals[2] = {0, 0}, element_totals[2] = {0, 0}, n = 0;
      for (const s_protein* p : proteins) {
        const signed char s = p->membership[c];
        if (s < 0) continue;
        const int r = s != 0 ? 1 : 0;
        const int h = p->has_element[static_cast<std::size_t>(e)];
        ++table[r][h];
        ++category_totals[r];
        ++element_totals[h];
        ++n;
      }
      const double over = literal_pvalue(table, category_totals, element_totals, n, true);
      const double under = literal_pvalue(table, category_totals, element_totals, n, false);
      for (int r = 0; r < 2; ++r)
        for (int h = 0; h < 2; ++h) entries[e].table[r][h] = table[r][h];
      entries[e].p_value = under < over ? under : over;
      entries[e].element = e;
    }
    // The stable sort keeps tied p-values in element order, which the fast path must reproduce
    // entry by entry.
    std::stable_sort(entries, entries + num_elements,
                     [](const s_category::s_statistics& a, const s_category::s_statistics& b) {
                       return a.p_value < b.p_value;
                     });
    // q = p × 2m / rank, with m elements each tested in two directions; p = 0.001 at rank 1 with m
    // = 3 gives 0.006. The values are not made monotone across ranks.
    for (int i = 1; i <= num_elements; ++i)
      entries[i - 1].q_value = entries[i - 1].p_value / (static_cast<double>(i) / (2 * num_elements));
    categories[c]->num_selected = 0;
    bool passed = false;
    // Scanning from the last rank down, the first q at or below the cutoff fixes num_selected and
    // marks that rank and every earlier one; q-values 0.006, 0.012, 0.009 with cutoff 0.01 select
    // all three.
    for (int i = num_elements - 1; i >= 0; --i) {
      if (!passed && entries[i].q_value <= q_cutoff) {
        passed = true;
        categories[c]->num_selected = i + 1;
      }
      entries[i].selected = passed;
    }
  }
}

// Entries are read in rank order, but ratios are stored by element id. A training protein is first
// taken out of its own cell, so its ratio never counts itself.
void literal_raw_likelihoods(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                             int num_elements) {
  const s_category& cat = *categories[static_cast<std::size_t>(category)];
  for (s_protein* p : proteins) {
    const signed char s = p->membership[static_cast<std::size_t>(category)];
    p->ratios.assign(static_cast<std::size_t>(num_elements), 0.0);
    for (int e = 0; e < num_elements; ++e) {
      const int el = cat.statistics[e].element;
      const int h = p->has_element[static_cast<std::size_t>(el)];
      int t[2][2];
      for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k) t[r][k] = cat.statistics[e].table[r][k];
      if (s >= 0) --t[s != 0 ? 1 : 0][h];
      const int C = t[1][0] + t[1][1], Cn = t[0][0] + t[0][1];
      // An empty row after removal would divide by zero, so the ratio is set to the neutral 1.
      if (C == 0 || Cn == 0) {
        p->ratios[static_cast<std::size_t>(el)] = 1.0;
        continue;
      }
      // eps is half a count of the smaller row: t = {{3,1},{1,3}} with h = 1 gives C = Cn = 4, eps
      // = 0.125 and ratio (0.75 + 0.125) / (0.125 + 0.25) ≈ 2.33.
      const double eps = 0.5 / std::min(C, Cn);
      const double numerator = static_cast<double>(t[1][h]) / C + eps;
      const double denominator = eps + static_cast<double>(t[0][h]) / Cn;
      p->ratios[static_cast<std::size_t>(el)] = numerator / denominator;
    }
  }
}

void literal_likelihoods(std::vector<s_protein*>& proteins, const s_category& category, int num_elements) {
  for (s_protein* p : proteins) {
    p->likelihood = 1.0;
    for (int e = 0; e < num_elements; ++e)
      if (category.statistics[e].included)
        p->likelihood *= p->ratios[static_cast<std::size_t>(category.statistics[e].element)];
  }
}

namespace {

void sort_by_likelihood(std::vector<s_protein*>& proteins) {
  std::stable_sort(proteins.begin(), proteins.end(),
                   [](const s_protein* a, const s_protein* b) { return a->likelihood < b->likelihood; });
}

// Each negative (code exactly 0) adds 1 to every protein ranked below it and 0.5 to every equal
// one, itself included; the early break relies on the ascending sort.
void pairwise_fps(std::vector<s_protein*>& proteins, int category) {
  for (const s_protein* p : proteins) {
    if (p->membership[static_cast<std::size_t>(category)] != 0) continue;
    for (s_protein* q : proteins) {
      if (p->likelihood > q->likelihood)
        q->fp += 1;
      else if (p->likelihood == q->likelihood)
        q->fp += 0.5;
      else
        break;
    }
  }
}

}  // namespace

void literal_count_fps(std::vector<s_protein*>& proteins, int category) {
  if (proteins.empty()) return;
  for (s_protein* p : proteins) p->fp = 0;
  sort_by_likelihood(proteins);
  pairwise_fps(proteins, category);
}

// Only codes >= 0 are copied, so the caller's order is kept while the shared fp fields are
// rewritten.
double literal_AUC(const std::vector<s_protein*>& proteins, int category) {
  std::vector<s_protein*> copy;
  for (s_protein* p : proteins)
    if (p->membership[static_cast<std::size_t>(category)] >= 0) copy.push_back(p);
  if (copy.empty()) return 1.0;
  for (s_protein* p : copy) p->fp = 0;
  sort_by_likelihood(copy);
  pairwise_fps(copy, category);
  double P = 0, S = 0;
  for (std::size_t i = copy.size(); i-- > 0;) {
    if (copy[i]->membership[static_cast<std::size_t>(category)] > 0) {
      P += 1;
      S += copy[i]->fp;
    }
  }
  const double F = copy[0]->fp;
  // A positive at 2 with negatives at 1 and 3 gives F = 1.5 and S = 1, so the area is 1 − 1/1.5.
  // With no positives or no negatives S is 0 and the fallback returns 1.
  if (P > 0 && F > 0) return 1 - S / (P * F);
  return 1 - S;
}

// Greedy pass in rank order: each selected entry is included, and it is kept only if the
// recomputed area strictly beats the best so far; otherwise it is taken back out. Returns 0 when
// nothing is kept.
double literal_best_classifier(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                               const std::vector<s_element*>& elements, std::ostream& log) {
  const int N = static_cast<int>(elements.size());
  literal_raw_likelihoods(categories, category, proteins, N);
  s_category& cat = *categories[static_cast<std::size_t>(category)];
  for (int e = 0; e < N; ++e) cat.statistics[e].included = false;
  double best = 0.0;
  for (int e = 0; e < N; ++e) {
    if (!cat.statistics[e].selected) continue;
    cat.statistics[e].included = true;
    literal_likelihoods(proteins, cat, N);
    const double area = literal_AUC(proteins, category);
    if (area > best) {
      log << elements[static_cast<std::size_t>(cat.statistics[e].element)]->name << " added -> AUC: ";
      put_double(log, area) << '\n';
      best = area;
    } else {
      cat.statistics[e].included = false;
    }
  }
  return best;
}

}  // namespace lumiquex

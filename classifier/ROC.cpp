#include "classifier/ROC.h"

#include <algorithm>
#include <cstdint>

int compare_likelihoods(const s_protein* a, const s_protein* b) {
  if (a->likelihood < b->likelihood) return -1;
  if (a->likelihood > b->likelihood) return 1;
  return 0;
}

// Likelihoods of a training run are products of finite positive ratios, never NaN, so plain
// ordering is a strict weak order here.
void count_fps(std::vector<s_protein*>& proteins, int category) {
  if (proteins.empty()) return;
  std::stable_sort(proteins.begin(), proteins.end(),
                   [](const s_protein* a, const s_protein* b) { return compare_likelihoods(a, b) < 0; });
  const std::size_t c = static_cast<std::size_t>(category);
  // Counts in halves stay exact, as the half and whole steps of the pairwise count do
  // (ROC.MatchesLiteralCountsOnGeneratedTies, tests/classifier/roc_test.cpp).
  std::int64_t negatives_above = 0;
  std::size_t end = proteins.size();
  while (end > 0) {
    std::size_t begin = end - 1;
    const double value = proteins[begin]->likelihood;
    while (begin > 0 && proteins[begin - 1]->likelihood == value) --begin;
    std::int64_t tied = 0;
    for (std::size_t i = begin; i < end; ++i)
      if (proteins[i]->membership[c] == 0) ++tied;
    const double fp = static_cast<double>(2 * negatives_above + tied) * 0.5;
    for (std::size_t i = begin; i < end; ++i) proteins[i]->fp = fp;
    negatives_above += tied;
    end = begin;
  }
}

double training_AUC(std::vector<double>& positives, std::vector<double>& negatives) {
  const std::int64_t num_positives = static_cast<std::int64_t>(positives.size());
  const std::int64_t num_negatives = static_cast<std::int64_t>(negatives.size());
  if (num_positives + num_negatives == 0) return 1.0;
  // S in halves: every (negative, positive) pair adds 2 when the negative scores higher, 1 on a tie.
  // The smaller side is sorted and the other searched in it; the area equals the pairwise one
  // (ROC.AreaExamples and ROC.MatchesLiteralCountsOnGeneratedTies, tests/classifier/roc_test.cpp).
  std::int64_t s2 = 0;
  if (num_positives <= num_negatives) {
    std::sort(positives.begin(), positives.end());
    for (double v : negatives) {
      const auto lo = std::lower_bound(positives.begin(), positives.end(), v) - positives.begin();
      const auto hi = std::upper_bound(positives.begin() + lo, positives.end(), v) - positives.begin();
      s2 += 2 * lo + (hi - lo);
    }
  } else {
    std::sort(negatives.begin(), negatives.end());
    for (double v : positives) {
      const auto lo = std::lower_bound(negatives.begin(), negatives.end(), v) - negatives.begin();
      const auto hi = std::upper_bound(negatives.begin() + lo, negatives.end(), v) - negatives.begin();
      s2 += 2 * (num_negatives - hi) + (hi - lo);
    }
  }
  // F: the count of the lowest-scoring training protein.
  double lowest = num_positives > 0 ? *std::min_element(positives.begin(), positives.end())
                                    : *std::min_element(negatives.begin(), negatives.end());
  if (num_negatives > 0) {
    const double lowest_negative = *std::min_element(negatives.begin(), negatives.end());
    if (lowest_negative < lowest) lowest = lowest_negative;
  }
  std::int64_t tied_lowest = 0;
  for (double v : negatives)
    if (v == lowest) ++tied_lowest;
  const double s = static_cast<double>(s2) * 0.5;
  const double f = static_cast<double>(2 * (num_negatives - tied_lowest) + tied_lowest) * 0.5;
  if (num_positives > 0 && f > 0) return 1 - s / (static_cast<double>(num_positives) * f);
  return 1 - s;
}

double calculate_AUC(const std::vector<s_protein*>& proteins, int category) {
  const std::size_t c = static_cast<std::size_t>(category);
  std::vector<double> positives, negatives;
  for (const s_protein* p : proteins) {
    const signed char s = p->membership[c];
    if (s > 0)
      positives.push_back(p->likelihood);
    else if (s == 0)
      negatives.push_back(p->likelihood);
  }
  return training_AUC(positives, negatives);
}

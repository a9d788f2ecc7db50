#include "classifier/ROC.h"

#include <algorithm>
#include <cstdint>

namespace lumiquex {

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

double sorted_training_AUC(const std::vector<double>& positives, const std::vector<double>& negatives) {
  const std::size_t num_positives = positives.size(), num_negatives = negatives.size();
  if (num_positives + num_negatives == 0) return 1.0;
  // S in halves: every (negative, positive) pair adds 2 when the negative scores higher, 1 on a tie.
  // Both sides come sorted, so one merge walk counts the pairs; the area equals the pairwise one
  // (ROC.AreaExamples and ROC.MatchesLiteralCountsOnGeneratedTies, tests/classifier/roc_test.cpp).
  std::int64_t s2 = 0;
  std::size_t below = 0, up_to = 0;  // negatives below and at most the positive's likelihood
  for (double v : positives) {
    while (below < num_negatives && negatives[below] < v) ++below;
    if (up_to < below) up_to = below;
    while (up_to < num_negatives && !(v < negatives[up_to])) ++up_to;
    s2 += static_cast<std::int64_t>(2 * (num_negatives - up_to) + (up_to - below));
  }
  // F: the count of the lowest-scoring training protein.
  double lowest = num_positives > 0 ? positives.front() : negatives.front();
  if (num_negatives > 0 && negatives.front() < lowest) lowest = negatives.front();
  std::size_t tied_lowest = 0;
  while (tied_lowest < num_negatives && negatives[tied_lowest] == lowest) ++tied_lowest;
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
  std::sort(positives.begin(), positives.end());
  std::sort(negatives.begin(), negatives.end());
  return sorted_training_AUC(positives, negatives);
}

}  // namespace lumiquex

// Naive Bayes training: leave-one-out likelihood ratios, greedy selection of elements by ROC
// area, and the per-category reports.
#pragma once

#include <ostream>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"

namespace lumiquex {

// (t1 / C + eps) / (eps + t0 / C') with eps = 0.5 / min(C, C'); 1.0 when C or C' is 0.
double likelihood_ratio(int t1, int c, int t0, int c_neg);

// Sets ratios[e] of every protein for each included entry e of the category (among its
// selected ones, the only entries a classifier can hold); the others are left as they are.
void calculate_raw_likelihoods(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins);
// likelihood = product of ratios[e] over the included entries e among the first num_entries,
// in entry order.
void get_likelihoods(std::vector<s_protein*>& proteins, const s_category& category, int num_entries);
// Keeps each selected element, in entry order, that strictly raises the training set's ROC
// area; returns the best area (0 when nothing was kept).
double best_classifier(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                       const std::vector<s_element*>& elements);
// Trains every category with a selected element (only that one when only >= 0) and writes the
// four reports.
void find_classifiers(std::ostream& all, std::ostream& roc, std::ostream& predictions, std::ostream& classifiers,
                      std::vector<s_category*>& categories, std::vector<s_protein*>& proteins,
                      const std::vector<s_element*>& elements, double precision_cutoff, int only);

}  // namespace lumiquex

// Ranking by likelihood: false-positive counts and the area under the ROC curve of a category.
#pragma once

#include <vector>

#include "classifier/protein.h"

namespace lumiquex {

// -1, 1 or 0 (equal, or either not a number) by likelihood.
int compare_likelihoods(const s_protein* a, const s_protein* b);

// Sorts the array by ascending likelihood (stable) and sets every protein's fp: the category's
// negatives scored above it plus half of those scored equal.
void count_fps(std::vector<s_protein*>& proteins, int category);

// Area under the ROC curve of the category's training set; the array and fp are left alone.
// The greedy selection ranks its trials itself and takes the area from sorted_training_AUC, so
// only the tests call this.
double calculate_AUC(const std::vector<s_protein*>& proteins, int category);

// The same area from the likelihoods of the training set's positives and negatives, each in
// ascending order.
double sorted_training_AUC(const std::vector<double>& positives, const std::vector<double>& negatives);

}  // namespace lumiquex

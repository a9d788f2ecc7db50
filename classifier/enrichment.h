// Enrichment of every element in every category: 2x2 tables over the training set, the smaller
// of the leave-one-out over- and under-representation p-values, q-values and the selection.
#pragma once

#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"

namespace lumiquex {

// category_totals: [0] = C', [1] = C; element_totals: [0] = E', [1] = E; n = training set size.
// The p-values of one table alone: the run takes the same tails through calculate_enrichment_scores,
// which shares them between tables, so only the tests call these.
double calc_pvalue_overrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n);
double calc_pvalue_underrep(const int table[2][2], const int category_totals[2], const int element_totals[2], int n);

// -1, 1 or 0 (equal, or either not a number) by p-value.
int compare_p_values(const s_category::s_statistics& a, const s_category::s_statistics& b);
// Stable sort by p-value, then q = p / (rank / 2N) with N = num_elements.
void calculate_q_values(s_category::s_statistics* entries, int count, int num_elements);
// Step-up selection: every entry up to the last rank whose q-value is at most the cutoff.
void select_elements(s_category& category, int count, double q_cutoff);

// Tests every element in every category and prints the progress dots; each category is left
// with an array (owned by arrays) of its selected entries only, in ascending p-value.
void calculate_enrichment_scores(const std::vector<s_protein*>& proteins, std::vector<s_category*>& categories,
                                 const std::vector<s_element*>& elements, double q_cutoff, statistics_arrays& arrays);

}  // namespace lumiquex

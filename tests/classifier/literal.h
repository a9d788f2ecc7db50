// Reference versions of the classifier's counting steps, written the slow way the method is
// stated: one pass over the proteins per table, likelihoods from scratch, pairwise fp counts.
#pragma once

#include <ostream>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"

namespace lumiquex {

double literal_pvalue(const int table[2][2], const int category_totals[2], const int element_totals[2], int n,
                      bool over);
void literal_enrichment_scores(const std::vector<s_protein*>& proteins, std::vector<s_category*>& categories,
                               int num_elements, double q_cutoff);

// Ratios indexed by element, one per element.
void literal_raw_likelihoods(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                             int num_elements);
void literal_likelihoods(std::vector<s_protein*>& proteins, const s_category& category, int num_elements);
void literal_count_fps(std::vector<s_protein*>& proteins, int category);
double literal_AUC(const std::vector<s_protein*>& proteins, int category);
// Greedy selection; the lines it would print go to log.
double literal_best_classifier(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                               const std::vector<s_element*>& elements, std::ostream& log);

}  // namespace lumiquex

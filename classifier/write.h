// Lumiquex's reports: likelihood table, prediction table, ROC table and classifier file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"

namespace lumiquex {

// "TP" for 2, 1 and -2, "FP" for 0 and -3, "UNKNOWN" for -1.
const char* status_word(signed char code);

void write_roc_header(std::ostream& out);
void write_prediction_header(std::ostream& out);
void write_classifier_header(std::ostream& out);
void write_all_header(std::ostream& out);

// The writers below expect the array sorted by ascending likelihood and walk it best first.
void write_all(std::ostream& out, const std::vector<s_protein*>& proteins, const std::vector<s_category*>& categories,
               int category);
// Index of the cut protein, or the protein count when the precision is not reached or not
// significant (a notice is printed then and nothing is written).
int write_predictions(std::ostream& out, const std::vector<s_protein*>& proteins,
                      const std::vector<s_category*>& categories, int category, double precision_cutoff);
void write_roc(std::ostream& out, const std::vector<s_protein*>& proteins, const std::vector<s_category*>& categories,
               int category, int cut);
// Lists the included entries, all of them among the category's selected ones.
void write_classifier(std::ostream& out, const s_category& category, const std::vector<s_element*>& elements,
                      double cutoff);

}  // namespace lumiquex

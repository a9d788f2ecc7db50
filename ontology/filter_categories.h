// Minimum category size filter of the training sets.
#pragma once

#include <iostream>
#include <vector>

#include "ontology/records.h"

void report_filter(int categories_before, int categories_after, int proteins_before, int proteins_after);

// A category with fewer positives than minsize loses its whole training set; then every protein
// counts its positive categories (num_direct) and notes whether it is in any training set.
template <class P>
void filter_categories(std::vector<P*>& proteins, int num_categories, int minsize) {
  // Counted protein by protein: each category's decision reads only its own codes.
  std::vector<int> positives(num_categories, 0);
  for (P* protein : proteins) {
    const membership_codes& codes = protein->membership;
    for (int j = 0; j < num_categories; ++j) positives[j] += codes.get(j) > 0;
  }
  int categories_before = 0, categories_after = 0;
  std::vector<unsigned char> removed(num_categories, 0);
  for (int j = 0; j < num_categories; ++j) {
    if (positives[j] != 0) ++categories_before;
    if (positives[j] < minsize)
      removed[j] = 1;
    else
      ++categories_after;
  }
  int proteins_before = 0, proteins_after = 0;
  for (P* protein : proteins) {
    membership_codes& codes = protein->membership;
    int num_positive = 0, num_in_gstd = 0;
    for (int j = 0; j < num_categories; ++j) {
      // In a removed category a positive becomes -2 and a negative -3; codes below 0 stay.
      signed char code = codes.get(j);
      if (removed[j] && code >= 0) {
        code = code > 0 ? membership_removed_positive : membership_removed_negative;
        codes.set(j, code);
      }
      num_positive += code > 0;
      num_in_gstd += code >= 0;
    }
    proteins_before += protein->num_direct != 0;
    protein->num_direct = num_positive;
    if (num_in_gstd != 0) protein->in_gstd = 1;
    proteins_after += num_positive != 0;
  }
  report_filter(categories_before, categories_after, proteins_before, proteins_after);
}

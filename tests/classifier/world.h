// Small generated training sets: proteins, elements and categories with random memberships.
#pragma once

#include <string>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"
#include "common/records.h"

namespace lumiquex {

struct world {
  records<s_protein> proteins;
  records<s_element> elements;
  records<s_category> categories;
  statistics_arrays statistics;
};

// Adds a protein with the given codes (one per category) and element flags ("0110...").
s_protein* add_protein(world& w, const std::string& name, const std::vector<signed char>& codes,
                       const std::string& flags);
// Names elements e0, e1, ... and categories c0, c1, ..., then gives every category an array of
// one entry per element.
void name_records(world& w, int num_elements, int num_categories);

// A random world of the given size; some elements follow a category's positives, and element
// columns are repeated so that p-values and likelihoods tie. The same seed gives the same world.
// A wide world draws categories of up to 90% positives and up to 60% proteins outside the
// training set, and every third category holds the codes of the one before, shifted by one
// protein: the same totals over other proteins.
void make_world(world& w, unsigned seed, int num_proteins, int num_elements, int num_categories, bool wide = false);

}  // namespace lumiquex

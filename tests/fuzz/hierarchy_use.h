// What the drivers do with a hierarchy once it is read: refuse a cycle, else expand the fixture
// categories along it and trim the negatives, so that a term the readers let through is walked.
#pragma once

#include "common/records.h"
#include "ontology/process_associations.h"
#include "ontology/read_categories.h"
#include "ontology/term_cycle.h"
#include "ontology/trim_neg_gstd.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_protein.h"

inline void use_hierarchy(std::vector<s_term*>& terms) {
  static const std::string assignments = fixture_text("ontology/fixtures/categories.tab");
  if (has_cycle(terms)) return;
  records<fuzz_protein> proteins;
  for (const char* name : {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}) {
    proteins.push_back(new fuzz_protein);
    proteins.back()->name = name;
  }
  records<s_category> categories;
  std::istringstream in(assignments);
  if (!read_categories(in, proteins, categories)) __builtin_trap();
  expand_categories(proteins, categories, terms);
  trim_negative_gstd(proteins, categories);
  for (const fuzz_protein* p : proteins)
    if (p->membership.size() != categories.size()) __builtin_trap();
}

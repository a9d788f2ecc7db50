// Lumiquex's SE reader, then a training run over what it read with the fixture categories.
#include "classifier/allocate_statistics.h"
#include "classifier/enrichment.h"
#include "classifier/find_classifiers.h"
#include "classifier/read_elements.h"
#include "common/records.h"
#include "ontology/process_associations.h"
#include "ontology/read_categories.h"
#include "ontology/trim_neg_gstd.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the fixture is read once per process rather than on every input.
  static const std::string cats = fixture_text("classifier/data/cats.tab");
  silence_console();
  std::istringstream in(fuzz_text(data, size));
  records<lumiquex::s_protein> proteins;
  records<lumiquex::s_element> elements;
  // A rejected SE input just ends this run. Only a crash or a trap counts as a finding.
  if (!lumiquex::read_elements(in, proteins, elements, nullptr)) return 0;
  // Each protein keeps one has_element flag per element read, and its element count cannot exceed
  // the number of elements.
  for (const lumiquex::s_protein* p : proteins)
    if (p->has_element.size() != elements.size() || p->num_elements > static_cast<int>(elements.size()))
      __builtin_trap();
  // Training needs at least one protein and one element, so empty results stop here.
  if (proteins.empty() || elements.empty()) return 0;
  records<s_category> categories;
  std::istringstream cats_in(cats);
  // The fixture category file has to fit the proteins the fuzz input created. When it does not,
  // the run ends quietly.
  if (!read_categories(cats_in, proteins, categories)) return 0;
  records<s_term> no_terms;
  // The term list is empty, so expansion runs without any hierarchy. The negatives are trimmed
  // only after expansion has filled in the memberships.
  expand_categories(proteins, categories, no_terms);
  trim_negative_gstd(proteins, categories);
  lumiquex::statistics_arrays arrays;
  lumiquex::calculate_enrichment_scores(proteins, categories, elements, 0.5, arrays);
  std::ostringstream all, roc, predictions, classifiers;
  lumiquex::find_classifiers(all, roc, predictions, classifiers, categories, proteins, elements, 0.5, -1);
  return 0;
}

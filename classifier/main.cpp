// Lumiquex: naive Bayes category classifiers built from sequence elements, and their application.
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/command_line.h"
#include "classifier/enrichment.h"
#include "classifier/find_classifiers.h"
#include "classifier/open_classifier.h"
#include "classifier/open_elements.h"
#include "classifier/protein.h"
#include "common/command_line.h"
#include "common/frame.h"
#include "common/program_start.h"
#include "common/misc.h"
#include "common/open_read.h"
#include "common/records.h"
#include "common/run_guarded.h"
#include "common/run_outputs.h"
#include "ontology/open_hierarchy.h"
#include "ontology/process_associations.h"
#include "ontology/read_blast.h"
#include "ontology/read_categories.h"
#include "ontology/records.h"
#include "ontology/trim_neg_gstd.h"

namespace lumiquex {

// Text of the start-up banner, handed to start_program as a callback.
void welcome_message() {
  print_banner("Lumiquex", {"Lumiquex implements the hypergeometric-based algorithm described by",
                            "its authors in their paper on the discovery of over-represented sequence",
                            "elements and construction of naive Bayesian networks for category",
                            "prediction based on these elements (2010)."});
}

namespace {
// Returns the process exit code: 1 at the first step that fails, 0 once the outputs are committed.
int run(int argc, char** argv) {
  // Every reader and the outputs report errors in the plain form.
  const error_form form = error_form::plain;
  lumiquex_parameters p;
  // start_program is given the banner, the parser and the usage printer as callbacks and fills p;
  // a failure from it ends the run.
  if (!start_program(argc, argv, welcome_message, get_command_line_parameters, command_line_error_message, p))
    return 1;
  print_inferred_cmdline(p);

  const bool applying = !p.classifier.empty();
  // Each input is paired with its expected extension and handed to outputs.create.
  std::vector<named_input> inputs = {{p.se, ".se"}, {p.cat, ".tab"}, {p.blast, ".blast"}, {p.classifier, ".tab"}};
  for (const named_input& input : hierarchy_inputs(p.sql, p.obo)) inputs.push_back(input);
  // Applying writes the predictions only.
  run_outputs outputs(p.out, form);
  // The ROC, classifier and all-protein reports exist only when training; their pointers stay null
  // when applying and are dereferenced only in the training branch.
  std::ostream* roc = applying ? nullptr : &outputs.add(".roc");
  std::ostream& predictions = outputs.add(".predictions.tab");
  std::ostream* classifiers = applying ? nullptr : &outputs.add(".classifiers.tab");
  std::ostream* all = applying ? nullptr : &outputs.add(".all.tab");
  // The outputs are set up before any input is read and committed only at the end, after every
  // step has succeeded.
  if (!outputs.create(inputs)) return 1;

  records<s_protein> proteins;
  records<s_element> elements;
  if (!open_elements(p.se, proteins, elements, form)) return 1;

  records<s_term> terms;
  if (!open_hierarchy(p.sql, p.obo, terms, form)) return 1;

  records<s_category> categories;
  // Categories are optional when applying a classifier; when given, expansion along the term graph
  // precedes trimming, so the trimming sees the expanded categories.
  if (!p.cat.empty()) {
    if (!open_categories(p.cat, proteins, categories, form)) return 1;
    std::cout << "Expanding categories based on term graph...\n" << std::flush;
    expand_categories(proteins, categories, terms);
    std::cout << "New number of categories: " << categories.size() << '\n'
              << "\nTrimming the negative gold standard sets...\n\n"
              << std::flush;
    trim_negative_gstd(proteins, categories);
  }

  statistics_arrays statistics;
  if (applying) {
    // The -only name filters blocks of the classifier file; it is not looked up here.
    if (!open_classifier(p.classifier, predictions, categories, proteins, elements, p.only, form)) return 1;
  } else {
    const int num_categories = static_cast<int>(categories.size());
    // A failed BLAST read is only a warning: training goes on with paralogs left in the training
    // set.
    if (!p.blast.empty() && !open_blast(p.blast, proteins, num_categories, form))
      std::cout << "WARNING: Paralogs were not removed from the training set.\n" << std::flush;
    // -1 trains every category.
    int only = -1;
    if (!p.only.empty()) {
      // find_by_name signals a missing name with the category count.
      only = find_by_name(p.only, categories);
      if (only == num_categories) {
        std::cout << "ERROR: The requested category was not found. Program terminated.\n" << std::flush;
        return 1;
      }
    }
    std::cout << "Finding over-represented elements...\n" << std::flush;
    // Enrichment must run before training, since find_classifiers reads each category's selected
    // entries.
    calculate_enrichment_scores(proteins, categories, elements, p.q, statistics);
    find_classifiers(*all, *roc, predictions, *classifiers, categories, proteins, elements, p.ppv, only);
  }

  // A failed commit still fails the run after all the computing is done.
  if (!outputs.commit()) return 1;
  std::cout << "\nJob finished successfully.\n" << std::flush;
  return 0;
}
}  // namespace

}  // namespace lumiquex

// run_guarded wraps run and passes its exit code back to the process.
int main(int argc, char** argv) { return run_guarded(lumiquex::run, argc, argv); }

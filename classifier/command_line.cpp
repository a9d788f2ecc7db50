/*
 * Builds Lumiquex's option table over a parameter set, parses the joined command line through it,
 * checks that the required inputs are present, prints the usage text and echoes the effective
 * settings. The table's rows point into the parameters they fill, so the table is rebuilt for each
 * parameter set. The usage text takes its rows from a throwaway set and puts them in the fixed
 * order of the word list below.
 */
#include "classifier/command_line.h"

#include <iostream>
#include <vector>

#include "classifier/protein.h"
#include "common/command_line.h"
#include "common/frame.h"
#include "common/records.h"
#include "ontology/open_hierarchy.h"

namespace lumiquex {

namespace {
// Lumiquex's interface, in the order in which the words are tried.
std::vector<option_row> option_table(lumiquex_parameters& p) {
  // clang-format off
  return {
      {"-se ", &p.se, {}, {}, {"-se: The element input file in the SE format."},
       {"  NOTE: Maximum number of proteins: " + std::to_string(max_records),
        "        Maximum number of elements: " + std::to_string(max_elements)}},
      {"-cat ", &p.cat, {}, {},
       {"-cat: A tab delimited file in which each line contains the name of a protein",
        "  followed by the name of the category to which it belongs."},
       {"  NOTE: Maximum number of categories: " + std::to_string(max_records)}},
      {"-sql ", &p.sql, {}, {}, {"-sql: The folder that contains the MySQL tables for term hierarchy."}},
      {"-obo ", &p.obo, {}, {}, {"-obo: The OBO file that contains the term hierarchy."}},
      {"-blast ", &p.blast, {}, {}, {"-blast: The blast output file, created using option -m 9."}},
      // No upper clamp, although the usage text names a maximum: values above 1 stay as given.
      {"-q ", &p.q, 0.5, {0, std::nullopt}, {"-q: The Q-value cutoff for elements to be considered for a category."},
       {"  NOTE: Minimum: 0", "        Maximum: 1"}},
      {"-ppv ", &p.ppv, 0.5, {0, 1}, {"-ppv: The precision cutoff for prediction of -category assignments."},
       {"  NOTE: Minimum: 0", "        Maximum: 1"}},
      {"-only ", &p.only, {}, {}, {"-only: Train the classifier only for this category"}},
      {"-class ", &p.classifier, {}, {}, {"-class: The classifier file, created previously by Lumiquex."},
       {"  NOTE: If this parameter is provided, instead of training a classifier,",
        "  Lumiquex will simply apply the provided classifier for making predictions."}},
      {"-out ", &p.out, {}, {}, {"-out: The general name for output files."}},
  };
  // clang-format on
}

// The usage text gives -only before -blast.
// clang-format off
const std::vector<std::string> lcl_usage_order = {"-se ",   "-cat ",   "-sql ", "-obo ", "-only ",
                                                   "-blast ", "-class ", "-q ",   "-ppv ", "-out "};
// clang-format on
}  // namespace

// Stops at the first failure and returns 0: a line the option table rejects, a missing required
// file, or a rejected hierarchy request.
int get_command_line_parameters(const std::string& line, lumiquex_parameters& p) {
  if (!scan_options(line, option_table(p))) return 0;
  // The element file and the output name are always required; the category file may be left out
  // only when a classifier file is given, since then categories serve for validation alone.
  if (p.se.empty() || (p.cat.empty() && p.classifier.empty()) || p.out.empty()) {
    std::cout << "ERROR: The I/O file list is incomplete." << '\n';
    return 0;
  }
  // The term hierarchy options are judged by the shared check only after the file list has passed.
  if (!check_hierarchy_request(p.sql, p.obo)) return 0;
  return 1;
}

void command_line_error_message() {
  // The table's rows need a parameter set to point into; an unused one serves here because only
  // their texts are printed, ordered by lcl_usage_order.
  lumiquex_parameters unused;
  print_usage(usage_blocks(option_table(unused), lcl_usage_order));
}

void print_inferred_cmdline(const lumiquex_parameters& p) {
  // A classifier file switches the run from training to applying, which changes the notes printed
  // beside the category, BLAST and cutoff lines.
  const bool applying = !p.classifier.empty();
  const std::string category_note =
      applying ? "   <WILL BE USED ONLY FOR VALIDATION>" : "   <WILL BE USED FOR TRAINING AND VALIDATION>";
  // The BLAST file and both cutoffs steer training only, so they are marked as ignored when
  // applying.
  const std::string training_note = applying ? "   <WILL BE IGNORED>" : "";
  std::vector<std::string> lines;
  lines.push_back("Element input file: " + p.se);
  lines.push_back("Category input file: " + p.cat + category_note);
  lines.push_back("BLAST intput file: " + p.blast + training_note);
  lines.push_back("Classifier file: " + p.classifier);
  // An empty -only name means every category is trained.
  lines.push_back(p.only.empty() ? std::string("Consider all categories.") : "Consider only the category " + p.only);
  // The hierarchy sources are echoed only when they were given.
  if (!p.sql.empty()) lines.push_back("GO MySQL input folder: " + p.sql);
  if (!p.obo.empty()) lines.push_back("OBO input file: " + p.obo);
  lines.push_back("Q-value cutoff for elements: " + format_double(p.q) + training_note);
  lines.push_back("Precision cutoff for predictions: " + format_double(p.ppv) + training_note);
  lines.push_back("Output general name: " + p.out);
  print_inferred(lines);
}

}  // namespace lumiquex

#include "classifier/command_line.h"

#include <iostream>
#include <vector>

#include "classifier/protein.h"
#include "common/command_line.h"
#include "common/frame.h"
#include "common/records.h"

int get_command_line_parameters(const std::string& line, lumiquex_parameters& p) {
  p = lumiquex_parameters();
  const std::vector<option_spec> table = {
      {"-se ", option_type::text, &p.se},       {"-cat ", option_type::text, &p.cat},
      {"-sql ", option_type::text, &p.sql},     {"-obo ", option_type::text, &p.obo},
      {"-blast ", option_type::text, &p.blast}, {"-q ", option_type::real, &p.q},
      {"-ppv ", option_type::real, &p.ppv},     {"-only ", option_type::text, &p.only},
      {"-class ", option_type::text, &p.classifier}, {"-out ", option_type::text, &p.out},
  };
  if (!scan_options(line, table)) return 0;
  if (p.se.empty() || (p.cat.empty() && p.classifier.empty()) || p.out.empty()) {
    std::cout << "ERROR: The I/O file list is incomplete." << '\n';
    return 0;
  }
  // -q has no upper clamp: values above 1 stay as given.
  if (p.q < 0) p.q = 0;
  if (p.ppv < 0) p.ppv = 0;
  if (p.ppv > 1) p.ppv = 1;
  if (!p.sql.empty() && !p.obo.empty()) {
    std::cout << "ERROR: Both SQL folder and OBO file are requested. Please select only one of the two options."
              << '\n';
    return 0;
  }
  return 1;
}

void command_line_error_message() {
  const std::string proteins = std::to_string(max_records);
  print_usage({
      {"-se: The element input file in the SE format.", "  TYPE: string",
       "  NOTE: Maximum number of proteins: " + proteins,
       "        Maximum number of elements: " + std::to_string(max_elements)},
      {"-cat: A tab delimited file in which each line contains the name of a protein",
       "  followed by the name of the category to which it belongs.", "  TYPE: string",
       "  NOTE: Maximum number of categories: " + std::to_string(max_records)},
      {"-sql: The folder that contains the MySQL tables for term hierarchy.", "  TYPE: string"},
      {"-obo: The OBO file that contains the term hierarchy.", "  TYPE: string"},
      {"-only: Train the classifier only for this category", "  TYPE: string"},
      {"-blast: The blast output file, created using option -m 9.", "  TYPE: string"},
      {"-class: The classifier file, created previously by Lumiquex.", "  TYPE: string",
       "  NOTE: If this parameter is provided, instead of training a classifier,",
       "  Lumiquex will simply apply the provided classifier for making predictions."},
      {"-q: The Q-value cutoff for elements to be considered for a category.", "  TYPE: double",
       "  NOTE: Minimum: 0", "        Maximum: 1", "        DEFAULT: " + format_double(0.5)},
      {"-ppv: The precision cutoff for prediction of -category assignments.", "  TYPE: double",
       "  NOTE: Minimum: 0", "        Maximum: 1", "        DEFAULT: " + format_double(0.5)},
      {"-out: The general name for output files.", "  TYPE: string"},
  });
}

void print_inferred_cmdline(const lumiquex_parameters& p) {
  const bool applying = !p.classifier.empty();
  const std::string category_note =
      applying ? "   <WILL BE USED ONLY FOR VALIDATION>" : "   <WILL BE USED FOR TRAINING AND VALIDATION>";
  const std::string training_note = applying ? "   <WILL BE IGNORED>" : "";
  std::vector<std::string> lines;
  lines.push_back("Element input file: " + p.se);
  lines.push_back("Category input file: " + p.cat + category_note);
  lines.push_back("BLAST intput file: " + p.blast + training_note);
  lines.push_back("Classifier file: " + p.classifier);
  lines.push_back(p.only.empty() ? std::string("Consider all categories.") : "Consider only the category " + p.only);
  if (!p.sql.empty()) lines.push_back("GO MySQL input folder: " + p.sql);
  if (!p.obo.empty()) lines.push_back("OBO input file: " + p.obo);
  lines.push_back("Q-value cutoff for elements: " + format_double(p.q) + training_note);
  lines.push_back("Precision cutoff for predictions: " + format_double(p.ppv) + training_note);
  lines.push_back("Output general name: " + p.out);
  print_inferred(lines);
}

/*
 * Opens the named classifier file through open_input, with the ".tab" extension and line ends
 * kept. It announces the step on standard output and hands the stream to
 * read_and_apply_classifiers.
 */
#include "classifier/open_classifier.h"

#include <iostream>

#include "classifier/read_classifiers.h"
#include "common/open_read.h"

namespace lumiquex {

bool open_classifier(const std::string& name, std::ostream& predictions, const std::vector<s_category*>& categories,
                     std::vector<s_protein*>& proteins, const std::vector<s_element*>& elements,
                     const std::string& only, error_form form) {
  input_file in;
  // A failed open returns false before anything is printed or written.
  if (!open_input(in, name, ".tab", line_ends::kept, form)) return false;
  std::cout << "Reading the classifiers and applying thr predictions..." << '\n' << std::flush;
  read_and_apply_classifiers(in, predictions, categories, proteins, elements, only);
  in.close();
  return true;
}

}  // namespace lumiquex

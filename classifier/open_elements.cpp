/*
 * Opens the SE file and fills proteins and elements from it through read_elements, then reports
 * the counts. It reports an empty or malformed file when nothing usable was read.
 */
#include "classifier/open_elements.h"

#include <iostream>
#include <sstream>

#include "classifier/read_elements.h"
#include "common/open_read.h"

namespace lumiquex {

int open_elements(const std::string& name, std::vector<s_protein*>& proteins, std::vector<s_element*>& elements,
                  error_form form) {
  input_file in;
  if (!open_input(in, name, ".se", line_ends::kept, form)) return 0;
  std::cout << "Reading proteins and their associated elements..." << '\n' << std::flush;
  std::stringstream copy;
  // The stream is wrapped by rewindable_input with a local stringstream because prepare_elements
  // seeks back to the start between its two passes.
  const bool read = read_elements(rewindable_input(in, copy), proteins, elements, nullptr);
  in.close();
  // A successful read can still give zero, for example when every row's status is something other
  // than T, so no element is accepted.
  if (!read || proteins.empty() || elements.empty()) {
    std::cout << "ERROR: The file is empty or of incorrect format." << '\n' << std::flush;
    return 0;
  }
  std::cout << proteins.size() << " proteins and " << elements.size() << " elements were read." << '\n'
            << '\n'
            << std::flush;
  return 1;
}

}  // namespace lumiquex

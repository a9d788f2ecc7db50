/*
 * Parses SE rows of four tokens each: protein, method, element and a one-character status. A row
 * is accepted only with status T and, when a method is given, a matching method. prepare_elements
 * runs the first pass, collecting distinct element names, and rewinds the stream. read_elements
 * then runs the second pass over the same rows, adding new proteins and setting their element
 * flags. Both passes use read_row, but only the first prints messages, so each problem is reported
 * once.
 */
#include "classifier/read_elements.h"

#include <iostream>
#include <limits>

#include "common/misc.h"
#include "common/records.h"

namespace lumiquex {

namespace {

// accepted rows are used, ignored rows are skipped, finished ends the pass normally and error
// aborts it.
enum class row_result { accepted, ignored, finished, error };

struct se_row {
  std::string protein, method, element;
};

// One row of the grammar; prints the first pass's messages when verbose.
row_result read_row(std::istream& in, se_row& row, const std::string* method, bool verbose) {
  if (!(in >> row.protein)) return row_result::finished;
  // A first word with nothing after it ends the read quietly rather than as an error.
  if (in.peek() == std::char_traits<char>::eof()) return row_result::finished;
  if (in.peek() == '\n') {
    if (verbose) std::cout << "Unexpected EOL" << '\n';
    return row_result::error;
  }
  // Comment rows are recognised only after their first word has been read, and their whole line is
  // discarded.
  if (row.protein[0] == '#' || row.protein[0] == '$') {
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return row_result::ignored;
  }
  in >> row.method;
  if (in.peek() == '\n') {
    if (verbose) std::cout << "Unexpected EOL" << '\n';
    return row_result::error;
  }
  in >> row.element;
  // A row missing its status fails here without a message, even in the verbose pass.
  if (in.peek() == '\n') return row_result::error;
  char status = 0;
  in >> status;
  // The status must be followed directly by a newline. So "T " with a trailing blank fails, a last
  // row with no newline fails, and "TT" fails too.
  if (!in || in.peek() != '\n') {
    if (verbose) std::cout << "Expected EOL not found" << '\n';
    return row_result::error;
  }
  // Filtering happens only after the row is validated, so a malformed row fails even when its
  // method would be ignored.
  if (method && !method->empty() && row.method != *method) return row_result::ignored;
  if (status != 'T') return row_result::ignored;
  return row_result::accepted;
}

}  // namespace

bool prepare_elements(std::istream& in, std::vector<s_element*>& elements, const std::string* method) {
  name_index known;
  for (std::size_t i = 0; i < elements.size(); ++i) known.add(elements[i]->name, static_cast<int>(i));
  se_row row;
  for (;;) {
    const row_result r = read_row(in, row, method, true);
    if (r == row_result::error) return false;
    if (r == row_result::finished) break;
    if (r == row_result::ignored) continue;
    const int count = static_cast<int>(elements.size());
    // A repeated element name is skipped, which keeps the elements distinct.
    if (known.find(row.element, count) < count) continue;
    // Reaching the cap stops the pass early, but the stream is still rewound and the pass still
    // succeeds.
    if (count >= max_elements) {
      std::cout << "WARNING: More than the allowed " << max_elements << " elements were in the file."
                << " Some elements will be ignored." << '\n';
      break;
    }
    s_element* element = new s_element;
    element->name = row.element;
    elements.push_back(element);
    known.add(row.element, count);
  }
  // The pass ended with the stream failed or at end of file, so its state must be cleared before
  // seekg can rewind it.
  in.clear();
  in.seekg(0);
  return true;
}

bool read_elements(std::istream& in, std::vector<s_protein*>& proteins, std::vector<s_element*>& elements,
                   const std::string* method) {
  if (!prepare_elements(in, elements, method)) return false;
  std::cout << elements.size() << " elements are expected." << '\n' << std::flush;

  const std::size_t num_elements = elements.size();
  name_index element_index, protein_index;
  for (std::size_t i = 0; i < num_elements; ++i) element_index.add(elements[i]->name, static_cast<int>(i));
  for (std::size_t i = 0; i < proteins.size(); ++i) protein_index.add(proteins[i]->name, static_cast<int>(i));
  bool warned = false;
  se_row row;
  for (;;) {
    const row_result r = read_row(in, row, method, false);
    if (r == row_result::error) return false;
    if (r == row_result::finished) return true;
    if (r == row_result::ignored) continue;
    const int e = element_index.find(row.element, static_cast<int>(num_elements));
    // Elements the first pass did not collect, such as those past the cap, are skipped here.
    if (e == static_cast<int>(num_elements)) continue;
    const int count = static_cast<int>(proteins.size());
    int p = protein_index.find(row.protein, count);
    if (p == count) {
      // The warning about the protein cap prints once, and every later new protein is dropped.
      if (count >= max_records) {
        if (!warned)
          std::cout << "WARNING: More than the allowed " << max_records << " proteins were in the file."
                    << " Some proteins will be ignored." << '\n';
        warned = true;
        continue;
      }
      s_protein* protein = new s_protein;
      protein->name = row.protein;
      // The flag vector is sized to the element count, so every index e found above is valid.
      protein->has_element.assign(num_elements, 0);
      proteins.push_back(protein);
      protein_index.add(row.protein, count);
    }
    s_protein* protein = proteins[static_cast<std::size_t>(p)];
    // A repeated protein and element pair is counted only once.
    if (protein->has_element[static_cast<std::size_t>(e)]) continue;
    protein->has_element[static_cast<std::size_t>(e)] = 1;
    ++protein->num_elements;
    ++elements[static_cast<std::size_t>(e)]->num_proteins;
  }
}

}  // namespace lumiquex

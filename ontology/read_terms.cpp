/*
 * Completes terms already read from the graph path, matching them by numeric id. Each
 * tab-separated row whose id matches a known term sets that term's ontology and accession and
 * marks it as having one. Rows for unknown ids are skipped, so this file never adds terms and only
 * has an effect after open_graph_path.
 */
#include "ontology/read_terms.h"

#include <iostream>
#include <unordered_map>

#include "common/misc.h"
#include "common/open_read.h"
#include "ontology/term_id.h"

void read_terms(std::istream& in, std::vector<s_term*>& terms) {
  std::unordered_map<int, s_term*> by_id;
  for (s_term* term : terms) by_id.emplace(term->id, term);
  std::string line, id, ontology, accession;
  while (std::getline(in, line)) {
    if (!extract_element(line, 0, id, "\t")) {
      std::cout << "WARNING: Unexpected end of line.";
      continue;
    }
    // term_id gives 0 for a non-numeric field, so a header row can only match a term whose id is
    // 0.
    auto found = by_id.find(term_id(id));
    if (found == by_id.end()) continue;
    if (!extract_element(line, 2, ontology, "\t") || !extract_element(line, 3, accession, "\t")) {
      std::cout << "WARNING: Unexpected end of line.";
      continue;
    }
    s_term* term = found->second;
    term->ontology = ontology;
    term->accession = accession;
    term->has_accession = true;
  }
}

bool open_terms(const std::string& path, std::vector<s_term*>& terms, error_form form) {
  input_file in;
  if (!open_input(in, path, ".txt", line_ends::crlf_as_lf, form)) return false;
  std::cout << "Reading term accession numbers...\n" << std::flush;
  read_terms(in, terms);
  std::cout << "The term file was read successfully...\n" << std::flush;
  return true;
}

/*
 * Reads the term hierarchy from one source, either a folder holding graph_path.txt and term.txt or
 * an OBO file, and rejects any hierarchy with a cycle. The helpers check that only one source was
 * requested and list the files read, so that outputs avoid them.
 */
#include "ontology/open_hierarchy.h"

#include <iostream>

#include "ontology/read_graph_path.h"
#include "ontology/read_obo.h"
#include "ontology/read_terms.h"
#include "ontology/term_cycle.h"

namespace {
std::string graph_path_file(const std::string& sql) { return sql + "/graph_path.txt"; }
std::string term_file(const std::string& sql) { return sql + "/term.txt"; }
}  // namespace

bool check_hierarchy_request(const std::string& sql, const std::string& obo) {
  // If either name is empty, at most one source was given, and the request passes.
  if (sql.empty() || obo.empty()) return true;
  std::cout << "ERROR: Both SQL folder and OBO file are requested. Please select only one of the two options."
            << '\n';
  return false;
}

bool open_hierarchy(const std::string& sql, const std::string& obo, std::vector<s_term*>& terms, error_form form) {
  // The folder takes precedence; with neither name, terms are left as given but are still checked
  // for cycles.
  if (!sql.empty()) {
    if (!open_graph_path(graph_path_file(sql), terms, form)) {
      std::cout << "Cannot open the graph path file. Program aborted.\n" << std::flush;
      return false;
    }
    if (!open_terms(term_file(sql), terms, form)) {
      std::cout << "Cannot open the term file. Program aborted.\n" << std::flush;
      return false;
    }
  } else if (!obo.empty()) {
    if (!open_obo(obo, terms, form)) {
      std::cout << "Cannot open the file " << obo << ". Program aborted.\n" << std::flush;
      return false;
    }
  }
  if (has_cycle(terms)) {
    std::cout << "ERROR: The term hierarchy contains a cycle. Program aborted.\n" << std::flush;
    return false;
  }
  return true;
}

std::vector<named_input> hierarchy_inputs(const std::string& sql, const std::string& obo) {
  if (!sql.empty()) return {{graph_path_file(sql), ".txt"}, {term_file(sql), ".txt"}};
  // Without a folder, the OBO name is listed with its extension.
  return {{obo, ".obo"}};
}

/*
 * Builds the term hierarchy from tab-separated graph path rows, keeping only rows whose type field
 * is 1 or 14 and whose distance field is 1. Each kept row makes its ancestor field's term a parent
 * of its descendant field's term. Terms are found by numeric id through a map seeded from the
 * array, and are created and appended on first mention, so a term named in several rows is one
 * object. open_graph_path opens the file, runs the reader and prints the resulting term count.
 */
#include "ontology/read_graph_path.h"

#include <iostream>
#include <unordered_map>

#include "common/misc.h"
#include "common/open_read.h"
#include "ontology/term_id.h"

namespace {
// Returns the registered term with this id, or creates one and records it in both the array and
// the map. A new term has only its id set, so it has no accession until read_terms fills it in.
s_term* find_or_create(int id, std::vector<s_term*>& terms, std::unordered_map<int, s_term*>& by_id) {
  auto found = by_id.find(id);
  if (found != by_id.end()) return found->second;
  s_term* term = new s_term;
  term->id = id;
  terms.push_back(term);
  by_id.emplace(id, term);
  return term;
}
}  // namespace

void read_graph_path(std::istream& in, std::vector<s_term*>& terms) {
  std::unordered_map<int, s_term*> by_id;
  // Seeding the map from terms already present stops a second term with the same id from being
  // created; for duplicate ids, emplace keeps the first.
  for (s_term* term : terms) by_id.emplace(term->id, term);
  std::string line, ancestor, descendant, type, distance;
  while (std::getline(in, line)) {
    if (!extract_element(line, 3, type, "\t")) {
      std::cout << "WARNING: Unexpected end of line.";
      continue;
    }
    // Only direct links become parents: a row with distance 2, for example, is dropped, because
    // walks reach that ancestor through the chain of parents.
    if (type != "1" && type != "14") continue;
    if (!extract_element(line, 4, distance, "\t")) {
      std::cout << "WARNING: Unexpected end of line.";
      continue;
    }
    if (distance != "1") continue;
    extract_element(line, 1, ancestor, "\t");
    extract_element(line, 2, descendant, "\t");
    // term_id turns a non-numeric field into 0, so all such rows share the term with id 0.
    s_term* parent = find_or_create(term_id(ancestor), terms, by_id);
    s_term* child = find_or_create(term_id(descendant), terms, by_id);
    // Past max_parents the link is dropped with a warning, so the child keeps its first 100
    // parents in reading order.
    if (!add_parent(*child, parent))
      std::cout << "WARNING: Maximum number of parents is exceeded for term id. " << descendant << ".\n";
  }
}

bool open_graph_path(const std::string& path, std::vector<s_term*>& terms, error_form form) {
  input_file in;
  if (!open_input(in, path, ".txt", line_ends::crlf_as_lf, form)) return false;
  std::cout << "Reading the graph path file " << path << "...\n" << std::flush;
  read_graph_path(in, terms);
  std::cout << terms.size() << " graph nodes were read.\n" << std::flush;
  return true;
}

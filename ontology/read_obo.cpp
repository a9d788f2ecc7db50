/*
 * Builds the term hierarchy from an OBO file. An "id:" line makes its accession the current term,
 * and each later "is_a:" or "part_of:" line adds the term named after the key as a parent of it.
 * Terms are looked up by accession through a map seeded from the array, and are created on first
 * mention. A parent named before its own stanza is therefore the same object when that stanza
 * arrives. open_obo opens the file, reads it and reports the term count.
 */
#include "ontology/read_obo.h"

#include <iostream>
#include <unordered_map>

#include "common/misc.h"
#include "common/open_read.h"

namespace {
s_term* find_or_create(const std::string& accession, std::vector<s_term*>& terms,
                       std::unordered_map<std::string, s_term*>& by_accession) {
  auto found = by_accession.find(accession);
  if (found != by_accession.end()) return found->second;
  s_term* term = new s_term;
  // The id is the array position, so reading into an empty array numbers the terms 0, 1, 2 and so
  // on in order of first mention.
  term->id = static_cast<int>(terms.size());
  term->accession = accession;
  term->has_accession = true;
  terms.push_back(term);
  by_accession.emplace(accession, term);
  return term;
}
}  // namespace

void read_obo(std::istream& in, std::vector<s_term*>& terms) {
  std::unordered_map<std::string, s_term*> by_accession;
  for (s_term* term : terms) by_accession.emplace(term->accession, term);
  s_term* current = nullptr;
  std::string line, key, value;
  while (std::getline(in, line)) {
    if (!extract_element(line, 0, key, " ")) continue;
    if (key == "id:") {
      // Cleared before parsing, so an "id:" line with no value leaves no current term. Relation
      // lines after it are then ignored rather than attached to the previous stanza.
      current = nullptr;
      if (extract_element(line, 1, value, " ")) current = find_or_create(value, terms, by_accession);
    } else if ((key == "is_a:" || key == "part_of:") && current) {
      // Only the second space-separated word is taken, so a trailing "! name" comment on the line
      // is ignored.
      if (!extract_element(line, 1, value, " ")) continue;
      s_term* parent = find_or_create(value, terms, by_accession);
      if (!add_parent(*current, parent))
        std::cout << "WARNING: Maximum number of parents is exceeded for term " << current->accession << ".\n";
    }
  }
}

bool open_obo(const std::string& name, std::vector<s_term*>& terms, error_form form) {
  input_file in;
  if (!open_input(in, name, ".obo", line_ends::crlf_as_lf, form)) return false;
  std::cout << "Reading the OBO file " << name << "...\n" << std::flush;
  read_obo(in, terms);
  std::cout << terms.size() << " terms were read.\n" << std::flush;
  return true;
}

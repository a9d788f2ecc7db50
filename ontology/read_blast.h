// Paralog removal from BLAST tabular output (-m 9, -outfmt 7).
#pragma once

#include <iostream>
#include <istream>
#include <string>
#include <vector>

#include "common/misc.h"
#include "common/open_read.h"
#include "ontology/records.h"

enum class blast_line { hit, comment, end, unexpected_end };

// Next line of the file; a hit gives its query and subject names.
blast_line read_blast_line(std::istream& in, std::string& query, std::string& subject);

// In every category where both are positives, or both negatives, the generator takes one of the
// two out of the training set.
void remove_paralog(membership_codes& query, membership_codes& subject, int num_categories);

void report_paralogs(bool unexpected_end, int count);

template <class P>
int read_blast_file(std::istream& in, std::vector<P*>& proteins, int num_categories) {
  const int num_proteins = static_cast<int>(proteins.size());
  name_index index;
  for (int i = 0; i < num_proteins; ++i) index.add(proteins[i]->name, i);
  std::string query_name, subject_name;
  int count = 0;
  for (;;) {
    blast_line line = read_blast_line(in, query_name, subject_name);
    if (line == blast_line::end || line == blast_line::unexpected_end) {
      report_paralogs(line == blast_line::unexpected_end, count);
      return count;
    }
    if (line == blast_line::comment) continue;
    int q = index.find(query_name, num_proteins);
    int s = index.find(subject_name, num_proteins);
    if (q == num_proteins || s == num_proteins || q == s) continue;
    P* query = proteins[q];
    P* subject = proteins[s];
    if (query->num_direct == 0 || subject->num_direct == 0) continue;
    remove_paralog(query->membership, subject->membership, num_categories);
    ++count;
  }
}

template <class P>
bool open_blast(const std::string& name, std::vector<P*>& proteins, int num_categories, error_form form) {
  input_file in;
  if (!open_input(in, name, ".blast", line_ends::kept, form)) return false;
  std::cout << "Finding paralogs...\n" << std::flush;
  read_blast_file(in, proteins, num_categories);
  return true;
}

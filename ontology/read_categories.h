// The category input file: one category record per name, one membership vector per protein.
#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include <iostream>

#include "common/misc.h"
#include "common/open_read.h"
#include "ontology/records.h"

enum class category_record { read, end, bad_format };

// Next "protein category\n" record of the file.
category_record read_category_record(std::istream& in, std::string& protein, std::string& category);

// Pass 1: creates the categories in order of first appearance; rewinds the stream on success.
bool prepare_categories(std::istream& in, std::vector<s_category*>& categories);

// Prints the outcome of the reading; true when it gave at least one category.
bool report_categories(bool read, const std::vector<s_category*>& categories);

template <class P>
bool read_categories(std::istream& in, std::vector<P*>& proteins, std::vector<s_category*>& categories) {
  if (!prepare_categories(in, categories)) return false;
  const int num_categories = static_cast<int>(categories.size());
  const int num_proteins = static_cast<int>(proteins.size());
  name_index protein_index, category_index;
  for (int i = 0; i < num_proteins; ++i) protein_index.add(proteins[i]->name, i);
  for (int j = 0; j < num_categories; ++j) category_index.add(categories[j]->name, j);
  for (P* protein : proteins) protein->membership.assign(num_categories, membership_negative);

  std::string protein_name, category_name;
  for (;;) {
    category_record record = read_category_record(in, protein_name, category_name);
    if (record == category_record::end) return true;
    if (record == category_record::bad_format) return false;
    int i = protein_index.find(protein_name, num_proteins);
    int j = category_index.find(category_name, num_categories);
    if (i == num_proteins || j == num_categories) continue;
    P* protein = proteins[i];
    if (protein->membership.get(j) != membership_negative) continue;
    protein->membership.set(j, membership_direct);
    ++protein->num_direct;
    ++categories[j]->num_proteins;
  }
}

template <class P>
bool open_categories(const std::string& name, std::vector<P*>& proteins, std::vector<s_category*>& categories,
                     error_form form) {
  input_file in;
  if (!open_input(in, name, ".tab", line_ends::crlf_as_lf, form)) return false;
  std::cout << "Reading protein categories...\n" << std::flush;
  std::stringstream copy;
  bool read = read_categories(rewindable_input(in, copy), proteins, categories);
  return report_categories(read, categories);
}

// Proteins, terms and categories of one test run, read from small texts.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "discovery/protein.h"
#include "ontology/read_categories.h"
#include "ontology/read_obo.h"
#include "ontology/records.h"

struct world {
  records<tessorwind::s_protein> proteins;
  records<s_term> terms;
  records<s_category> categories;

  // One protein per name, in order.
  void add_proteins(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      tessorwind::s_protein* protein = new tessorwind::s_protein;
      protein->name = name;
      proteins.push_back(protein);
    }
  }
  void read_hierarchy(const std::string& obo) {
    std::istringstream in(obo);
    read_obo(in, terms);
  }
  bool read_categories_text(const std::string& text) {
    std::istringstream in(text);
    return read_categories(in, proteins, categories);
  }
  tessorwind::s_protein* protein(const std::string& name) const {
    for (tessorwind::s_protein* p : proteins)
      if (p->name == name) return p;
    return nullptr;
  }
  int category(const std::string& name) const {
    for (s_category* c : categories)
      if (c->name == name) return c->index;
    return -1;
  }
  // Code of the protein in the category of that name.
  int code(const std::string& protein_name, const std::string& category_name) const {
    return protein(protein_name)->membership[category(category_name)];
  }
};

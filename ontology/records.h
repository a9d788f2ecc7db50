// Records of the term hierarchy and the categories, and the membership status codes.
#pragma once

#include <string>
#include <vector>

#include "ontology/membership_codes.h"

// Membership status of a protein in a category; every test on a code is a signed comparison.
constexpr signed char membership_direct = 2;
constexpr signed char membership_inherited = 1;
constexpr signed char membership_negative = 0;
constexpr signed char membership_trimmed = -1;
constexpr signed char membership_removed_positive = -2;
constexpr signed char membership_removed_negative = -3;

struct s_category;

struct s_term {
  int id = -1;
  std::string ontology;
  std::string accession;
  bool has_accession = false;  // a graph path term the term file did not describe has none
  s_category* category = nullptr;
  std::vector<s_term*> parents;  // at most 100, in reading order
  int num_parents = 0;
  int count_id = -1;
  int num_proteins = 0;
  bool disabled = false;
  int walk_stamp = -1;  // visit mark of the walks up the hierarchy
};

constexpr int max_parents = 100;

// Appends parent to the child's parents; false, leaving them as they are, when the child has
// max_parents already.
inline bool add_parent(s_term& child, s_term* parent) {
  if (child.num_parents >= max_parents) return false;
  child.parents.push_back(parent);
  ++child.num_parents;
  return true;
}

struct s_category {
  struct s_statistics;  // Lumiquex's per-element statistics, defined with the classifier

  std::string name;
  int index = -1;
  s_term* term = nullptr;
  int num_proteins = 0;
  s_statistics* statistics = nullptr;  // owned by Lumiquex; Tessorwind never sets it
  int num_selected = 0;
};

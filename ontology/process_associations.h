// Expansion of the categories along the term hierarchy.
#pragma once

#include <algorithm>
#include <vector>

#include "ontology/membership_scan.h"
#include "ontology/records.h"
#include "ontology/term_walk.h"

// Links each term with accession to the first of the n input categories of that name.
void connect_terms_categories(std::vector<s_category*>& categories, int n, std::vector<s_term*>& terms);
// Disables every term with no protein below it or with a child holding as many proteins.
void disable_redundants(std::vector<s_term*>& terms);
// Enables again the terms linked to input categories.
void enable_linked_terms(std::vector<s_category*>& categories, int n);
// n plus one for each enabled term with accession and without category.
int expanded_size(int n, const std::vector<s_term*>& terms);
// Gives every enabled term a category (creating those missing) and numbers all categories.
void create_categories(std::vector<s_category*>& categories, std::vector<s_term*>& terms);

// Counts at every term the distinct proteins positive in its category or below it.
template <class P>
void count_associations(std::vector<P*>& proteins, std::vector<s_category*>& categories, int n) {
  term_walk walk;
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    const int count_id = static_cast<int>(i);
    walk.begin();
    const std::vector<signed char>& codes = proteins[i]->membership;
    for (int j = next_nonzero(codes, 0, n); j < n; j = next_nonzero(codes, j + 1, n)) {
      if (codes[j] <= 0 || !categories[j]->term) continue;
      walk.up(categories[j]->term, true, [count_id](s_term* term) {
        ++term->num_proteins;
        term->count_id = count_id;
      });
    }
  }
}

// Makes every protein an inherited positive of the categories of the enabled ancestors of the
// terms of its direct categories, where it is not a positive already.
template <class P>
void set_associations(std::vector<P*>& proteins, std::vector<s_category*>& categories) {
  term_walk walk;
  const int num_categories = static_cast<int>(categories.size());
  for (P* protein : proteins) {
    walk.begin();
    std::vector<signed char>& codes = protein->membership;
    // Inherited codes set here are never direct, so the scan ahead is not disturbed.
    for (int j = next_nonzero(codes, 0, num_categories); j < num_categories;
         j = next_nonzero(codes, j + 1, num_categories)) {
      if (codes[j] != membership_direct || !categories[j]->term) continue;
      walk.up(categories[j]->term, true, [&codes](s_term* term) {
        if (term->disabled || !term->category) return;
        signed char& code = codes[term->category->index];
        if (code <= membership_negative) code = membership_inherited;
      });
    }
  }
}

template <class P>
void expand_categories(std::vector<P*>& proteins, std::vector<s_category*>& categories, std::vector<s_term*>& terms) {
  const int n = static_cast<int>(categories.size());
  connect_terms_categories(categories, n, terms);
  count_associations(proteins, categories, n);
  disable_redundants(terms);
  enable_linked_terms(categories, n);
  const int size = expanded_size(n, terms);
  for (P* protein : proteins) {
    std::vector<signed char> codes(size, membership_negative);
    std::copy(protein->membership.begin(), protein->membership.begin() + n, codes.begin());
    protein->membership.swap(codes);
  }
  create_categories(categories, terms);
  set_associations(proteins, categories);
}

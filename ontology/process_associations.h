// Expansion of the categories along the term hierarchy.
#pragma once

#include <vector>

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
    const membership_codes& codes = proteins[i]->membership;
    for (int j = static_cast<int>(codes.next_nonzero(0, n)); j < n; j = static_cast<int>(codes.next_nonzero(j + 1, n))) {
      if (codes.get(j) <= 0 || !categories[j]->term) continue;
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
    membership_codes& codes = protein->membership;
    // Inherited codes set here are never direct, so the scan ahead is not disturbed.
    for (int j = static_cast<int>(codes.next_nonzero(0, num_categories)); j < num_categories;
         j = static_cast<int>(codes.next_nonzero(j + 1, num_categories))) {
      if (codes.get(j) != membership_direct || !categories[j]->term) continue;
      walk.up(categories[j]->term, true, [&codes](s_term* term) {
        if (term->disabled || !term->category) return;
        const int c = term->category->index;
        if (codes.get(c) <= membership_negative) codes.set(c, membership_inherited);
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
  for (P* protein : proteins) protein->membership.resize(size);
  create_categories(categories, terms);
  set_associations(proteins, categories);
}

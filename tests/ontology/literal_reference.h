// Straightforward forms of the hierarchy walks and of the per-category loops: every path walked
// without marks, every lookup a linear scan. The fast forms must give the same flags and codes.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "ontology/records.h"
#include "ontology/plain_codes.h"

namespace literal {

// Scans only the first count entries and returns count when none matches, so the caller tests j <
// count.
inline int find_category(const std::string& name, const std::vector<s_category*>& categories, int count) {
  for (int j = 0; j < count; ++j)
    if (categories[j]->name == name) return j;
  return count;
}

// Stamp of the protein being counted; a term already stamped with it is skipped. Each term
// therefore counts a protein once, however many paths reach it.
inline int lcl_count_id;

inline void count_associations_per_term(s_term* term) {
  if (term->count_id == lcl_count_id) return;
  ++term->num_proteins;
  term->count_id = lcl_count_id;
  for (s_term* parent : term->parents) count_associations_per_term(parent);
}

// Walks every path without marks. A term with no protein is disabled. A parent whose count is no
// larger than a child's is disabled (for example A with 2 over B with 2).
inline void disable_redundants(s_term* term) {
  if (term->num_proteins <= 0) term->disabled = true;
  for (s_term* parent : term->parents) {
    if (parent->num_proteins <= term->num_proteins) parent->disabled = true;
    disable_redundants(parent);
  }
}

template <class Codes>
void process_association_hierarchy(s_term* term, Codes& codes) {
  // Any code at or below 0 in an enabled linked term's category becomes inherited (1). Positive
  // codes, including direct 2, are kept. The start term is included in the walk.
  if (!term->disabled && term->category && codes[term->category->index] <= 0) codes.set(term->category->index, 1);
  for (s_term* parent : term->parents) process_association_hierarchy(parent, codes);
}

// Steps in order: link read categories to terms by accession, count proteins, disable redundant
// terms, re-enable every linked term, widen the codes, append categories for the remaining enabled
// terms, renumber, then spread direct codes upwards. Counting must precede disabling, and the
// codes must be widened before categories are appended so new indices are in range.
template <class P>
void expand_categories(std::vector<P*>& proteins, std::vector<s_category*>& categories, std::vector<s_term*>& terms) {
  const int n = static_cast<int>(categories.size());
  for (s_term* term : terms) {
    if (!term->has_accession) continue;
    int j = find_category(term->accession, categories, n);
    if (j < n) {
      categories[j]->term = term;
      term->category = categories[j];
    }
  }
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    // The protein index serves as the stamp, so each protein starts a fresh count.
    lcl_count_id = static_cast<int>(i);
    for (int j = 0; j < n; ++j)
      if (proteins[i]->membership[j] > 0 && categories[j]->term) count_associations_per_term(categories[j]->term);
  }
  for (s_term* term : terms) disable_redundants(term);
  // Terms named by a read category stay enabled even when redundant or empty.
  for (int j = 0; j < n; ++j)
    if (categories[j]->term) categories[j]->term->disabled = false;
  // One extra code per enabled accessioned term that no read category names; new codes start at 0.
  int size = n;
  for (s_term* term : terms)
    if (!term->disabled && !term->category && term->has_accession) ++size;
  for (P* protein : proteins) {
    std::vector<signed char> codes(size, 0);
    for (int j = 0; j < n; ++j) codes[j] = protein->membership[j];
    protein->membership = packed_codes(codes);
  }
  for (s_term* term : terms) {
    if (term->disabled || !term->has_accession) continue;
    const int count = static_cast<int>(categories.size());
    int j = find_category(term->accession, categories, count);
    // When the name is missing, the new category is pushed at position count, which is exactly j,
    // so the next two lines link it.
    if (j == count) {
      s_category* created = new s_category;
      created->name = term->accession;
      categories.push_back(created);
    }
    categories[j]->term = term;
    term->category = categories[j];
  }
  for (std::size_t j = 0; j < categories.size(); ++j) categories[j]->index = static_cast<int>(j);
  // Only direct codes start a walk, so inherited codes never propagate further on their own.
  for (P* protein : proteins)
    for (std::size_t j = 0; j < categories.size(); ++j)
      if (protein->membership[j] == membership_direct && categories[j]->term)
        process_association_hierarchy(categories[j]->term, protein->membership);
}

// For every enabled linked ancestor on every path, a protein direct there and at or below 0 in
// category_index gets that code trimmed.
template <class P>
void ignore_non_assignments(s_term* term, std::vector<P*>& proteins, int category_index) {
  for (s_term* parent : term->parents) {
    if (!parent->disabled && parent->category) {
      for (P* protein : proteins)
        if (protein->membership[category_index] <= 0 &&
            protein->membership[parent->category->index] == membership_direct)
          protein->membership.set(category_index, membership_trimmed);
    }
    ignore_non_assignments(parent, proteins, category_index);
  }
}

template <class P>
void trim_negative_gstd(std::vector<P*>& proteins, std::vector<s_category*>& categories) {
  // A protein without a direct category has all its codes trimmed before the per-category pass.
  for (P* protein : proteins)
    if (protein->num_direct <= 0)
      for (std::size_t j = 0; j < protein->membership.size(); ++j) protein->membership.set(j, membership_trimmed);
  for (std::size_t i = 0; i < categories.size(); ++i)
    if (categories[i]->term) ignore_non_assignments(categories[i]->term, proteins, static_cast<int>(i));
}

// Uses one draw per category where both are positive and one where both are 0. That order of draws
// is what the packed form must reproduce.
inline void remove_paralog(signed char* query, signed char* subject, int num_categories) {
  for (int j = 0; j < num_categories; ++j) {
    if (query[j] > 0 && subject[j] > 0) {
      if (std::rand() % 2) query[j] = membership_removed_positive;
      else subject[j] = membership_removed_positive;
    }
    // After the first branch one side is still positive, so both branches never fire for the same
    // category.
    if (query[j] == 0 && subject[j] == 0) {
      if (std::rand() % 2) query[j] = membership_removed_negative;
      else subject[j] = membership_removed_negative;
    }
  }
}

// Category by category, as the filter's rule reads; returns the four reported counts.
template <class P>
std::vector<int> filter_categories(std::vector<P*>& proteins, int num_categories, int minsize) {
  // before counts categories with any positive, after counts those of at least minsize. Small
  // categories turn positives into removed positives and zeros into removed negatives, leaving
  // other negatives as they are.
  int before = 0, after = 0;
  for (int j = 0; j < num_categories; ++j) {
    int count = 0;
    for (P* protein : proteins) count += protein->membership[j] > 0;
    if (count != 0) ++before;
    if (count < minsize) {
      for (P* protein : proteins) {
        if (protein->membership[j] > 0) protein->membership.set(j, membership_removed_positive);
        else if (protein->membership[j] == 0) protein->membership.set(j, membership_removed_negative);
      }
    } else {
      ++after;
    }
  }
  // num_direct is recounted from the remaining positives. in_gstd is only ever set to 1 here,
  // never cleared.
  int proteins_before = 0, proteins_after = 0;
  for (P* protein : proteins) {
    proteins_before += protein->num_direct != 0;
    protein->num_direct = 0;
    for (int j = 0; j < num_categories; ++j) {
      if (protein->membership[j] > 0) ++protein->num_direct;
      if (protein->membership[j] >= 0) protein->in_gstd = 1;
    }
    proteins_after += protein->num_direct != 0;
  }
  // Order: categories before and after, proteins with a direct category before and after.
  return {before, after, proteins_before, proteins_after};
}

}  // namespace literal

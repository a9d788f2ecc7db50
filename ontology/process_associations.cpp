/*
 * Links categories and hierarchy terms by accession and disables terms that add no proteins beyond
 * a child. It then gives each remaining term with an accession a category, appending new ones and
 * renumbering all of them. expanded_size must run before create_categories, because it counts the
 * terms still lacking a category, which is the membership length needed.
 */
#include "ontology/process_associations.h"

#include "common/misc.h"

void connect_terms_categories(std::vector<s_category*>& categories, int n, std::vector<s_term*>& terms) {
  name_index index;
  for (int j = 0; j < n; ++j) index.add(categories[j]->name, j);
  for (s_term* term : terms) {
    if (!term->has_accession) continue;
    int j = index.find(term->accession, n);
    // find returns n when none of the first n names matches.
    if (j == n) continue;
    categories[j]->term = term;
    term->category = categories[j];
  }
}

// Every term starts a walk over every path above it, so each child-parent link is met: the
// flags are those of the links themselves.
void disable_redundants(std::vector<s_term*>& terms) {
  for (s_term* term : terms) {
    if (term->num_proteins <= 0) term->disabled = true;
    for (s_term* parent : term->parents)
      if (parent->num_proteins <= term->num_proteins) parent->disabled = true;
  }
}

void enable_linked_terms(std::vector<s_category*>& categories, int n) {
  for (int j = 0; j < n; ++j)
    if (categories[j]->term) categories[j]->term->disabled = false;
}

int expanded_size(int n, const std::vector<s_term*>& terms) {
  int size = n;
  for (const s_term* term : terms)
    if (!term->disabled && !term->category && term->has_accession) ++size;
  return size;
}

void create_categories(std::vector<s_category*>& categories, std::vector<s_term*>& terms) {
  name_index index;
  for (std::size_t j = 0; j < categories.size(); ++j) index.add(categories[j]->name, static_cast<int>(j));
  for (s_term* term : terms) {
    if (term->disabled || !term->has_accession) continue;
    const int count = static_cast<int>(categories.size());
    int j = index.find(term->accession, count);
    if (j == count) {
      s_category* created = new s_category;
      created->name = term->accession;
      categories.push_back(created);
      index.add(created->name, count);
    }
    // When the category was just created, j equals count, its new index, so these links hold in
    // both cases.
    categories[j]->term = term;
    term->category = categories[j];
  }
  // Renumbering makes each category's index equal to its list position, including the created
  // ones.
  for (std::size_t j = 0; j < categories.size(); ++j) categories[j]->index = static_cast<int>(j);
}

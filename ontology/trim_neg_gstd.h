// Trimming of the negative gold-standard sets.
#pragma once

#include <vector>

#include "ontology/records.h"
#include "ontology/term_walk.h"

// A protein with no direct category is trimmed everywhere; in the category of a term, a negative
// that is a direct positive of the category of an enabled ancestor is trimmed.
template <class P>
void trim_negative_gstd(std::vector<P*>& proteins, std::vector<s_category*>& categories) {
  for (P* protein : proteins)
    if (protein->num_direct <= 0) protein->membership.fill(membership_trimmed);

  // Direct positives of each category, so that an ancestor costs its own proteins only.
  const int num_categories = static_cast<int>(categories.size());
  std::vector<std::vector<P*>> direct(num_categories);
  for (P* protein : proteins) {
    if (protein->num_direct <= 0) continue;  // no direct code, and all trimmed above
    const membership_codes& codes = protein->membership;
    for (int j = static_cast<int>(codes.next_nonzero(0, num_categories)); j < num_categories;
         j = static_cast<int>(codes.next_nonzero(j + 1, num_categories)))
      if (codes.get(j) == membership_direct) direct[j].push_back(protein);
  }

  term_walk walk;
  for (int i = 0; i < num_categories; ++i) {
    if (!categories[i]->term) continue;
    walk.begin();
    walk.up(categories[i]->term, false, [&](s_term* ancestor) {
      if (ancestor->disabled || !ancestor->category) return;
      for (P* protein : direct[ancestor->category->index]) {
        if (protein->membership.get(i) <= membership_negative) protein->membership.set(i, membership_trimmed);
      }
    });
  }
}

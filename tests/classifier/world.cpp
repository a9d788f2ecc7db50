/*
 * Builds the protein, element and category records the classifier tests train on, either by hand
 * or from a seeded generator. add_protein appends one protein at a time. name_records must come
 * after the last protein, because it sums the element flags of the proteins already present and
 * sizes each category's statistics. make_world draws every random value from one std::mt19937 in a
 * fixed order, so the same arguments give identical worlds.
 */
#include "world.h"
#include "ontology/plain_codes.h"

#include <random>

namespace lumiquex {

s_protein* add_protein(world& w, const std::string& name, const std::vector<signed char>& codes,
                       const std::string& flags) {
  s_protein* p = new s_protein;
  p->name = name;
  p->membership = packed_codes(codes);
  // Any character other than '1' is stored as 0, and an empty flag string is fine when no element
  // is named.
  for (char f : flags) p->has_element.push_back(f == '1' ? 1 : 0);
  for (unsigned char h : p->has_element) p->num_elements += h;
  w.proteins.push_back(p);
  return p;
}

void name_records(world& w, int num_elements, int num_categories) {
  for (int e = 0; e < num_elements; ++e) {
    s_element* element = new s_element;
    element->name = "e" + std::to_string(e);
    w.elements.push_back(element);
  }
  for (int c = 0; c < num_categories; ++c) {
    s_category* category = new s_category;
    category->name = "c" + std::to_string(c);
    category->index = c;
    w.categories.push_back(category);
  }
  for (s_protein* p : w.proteins)
    for (int e = 0; e < num_elements; ++e) w.elements[static_cast<std::size_t>(e)]->num_proteins += p->has_element[e];
  for (s_category* c : w.categories) allocate_statistics(*c, num_elements, w.statistics);
}

void make_world(world& w, unsigned seed, int num_proteins, int num_elements, int num_categories, bool wide) {
  std::mt19937 gen(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(gen) < p; };
  std::vector<double> positive_rate(static_cast<std::size_t>(num_categories));
  for (double& r : positive_rate) r = std::uniform_real_distribution<double>(0.05, wide ? 0.9 : 0.4)(gen);
  std::vector<double> outside_rate(static_cast<std::size_t>(num_categories), 0.08);
  if (wide)
    for (double& r : outside_rate) r = std::uniform_real_distribution<double>(0.0, 0.6)(gen);
  // Each element either follows one category or is background; every fourth copies an earlier one.
  std::vector<int> follows(static_cast<std::size_t>(num_elements)), copy_of(static_cast<std::size_t>(num_elements), -1);
  std::vector<double> density(static_cast<std::size_t>(num_elements));
  for (int e = 0; e < num_elements; ++e) {
    follows[e] = chance(0.5) ? static_cast<int>(gen() % num_categories) : -1;
    density[e] = std::uniform_real_distribution<double>(0.02, 0.6)(gen);
    // gen() % e is below e, so a copy always points at an earlier element whose flag this protein
    // has already written.
    if (e > 0 && e % 4 == 3) copy_of[e] = static_cast<int>(gen() % e);
  }
  for (int i = 0; i < num_proteins; ++i) {
    std::vector<signed char> codes;
    for (int c = 0; c < num_categories; ++c) {
      // A positive gets code 2 with chance 0.7, else 1. The outside draw below may then replace
      // any code with -1, -2 or -3.
      signed char code = chance(positive_rate[c]) ? (chance(0.7) ? 2 : 1) : 0;
      if (chance(outside_rate[static_cast<std::size_t>(c)])) code = static_cast<signed char>(-1 - static_cast<int>(gen() % 3));
      codes.push_back(code);
    }
    std::string flags;
    for (int e = 0; e < num_elements; ++e) {
      if (copy_of[e] >= 0) {
        flags += flags[static_cast<std::size_t>(copy_of[e])];
        continue;
      }
      double p = density[e];
      // A following element appears in 80% of that category's positives (code above 0) and in 10%
      // of all others, proteins outside included.
      if (follows[e] >= 0) p = codes[static_cast<std::size_t>(follows[e])] > 0 ? 0.8 : 0.1;
      flags += chance(p) ? '1' : '0';
    }
    add_protein(w, "p" + std::to_string(i), codes, flags);
  }
  // Each category c = 2, 5, 8, ... takes the code of category c-1 from protein i+1, wrapping at
  // the end. c-1 is never a rewritten category, so the loop order does not change the result.
  if (wide)
    for (std::size_t c = 2; c < static_cast<std::size_t>(num_categories); c += 3)
      for (std::size_t i = 0; i < w.proteins.size(); ++i)
        w.proteins[i]->membership.set(c, w.proteins[(i + 1) % w.proteins.size()]->membership[c - 1]);
  name_records(w, num_elements, num_categories);
}

}  // namespace lumiquex

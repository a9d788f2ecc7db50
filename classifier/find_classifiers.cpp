#include "classifier/find_classifiers.h"

#include <iostream>

#include "classifier/ROC.h"
#include "classifier/write.h"
#include "common/frame.h"

double likelihood_ratio(int t1, int c, int t0, int c_neg) {
  if (c == 0 || c_neg == 0) return 1.0;
  const double eps = 0.5 / (c < c_neg ? c : c_neg);
  return (static_cast<double>(t1) / c + eps) / (eps + static_cast<double>(t0) / c_neg);
}

namespace {

// The ratio of one entry for a protein outside the training set (side 0), a negative (1) or a
// positive (2) that lacks (h = 0) or carries (h = 1) the element; the table leaves the protein out.
struct entry_ratios {
  double r[3][2];
};

entry_ratios ratios_of(const s_category::s_statistics& entry) {
  entry_ratios out;
  for (int side = 0; side < 3; ++side) {
    for (int h = 0; h < 2; ++h) {
      int t[2][2] = {{entry.table[0][0], entry.table[0][1]}, {entry.table[1][0], entry.table[1][1]}};
      if (side > 0) --t[side - 1][h];
      out.r[side][h] = likelihood_ratio(t[1][h], t[1][0] + t[1][1], t[0][h], t[0][0] + t[0][1]);
    }
  }
  return out;
}

int side_of(signed char code) { return code < 0 ? 0 : (code == 0 ? 1 : 2); }

}  // namespace

void calculate_raw_likelihoods(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins) {
  const s_category& cat = *categories[static_cast<std::size_t>(category)];
  std::vector<entry_ratios> table;
  std::vector<int> element_of;
  for (int e = 0; e < cat.num_selected; ++e) {
    table.push_back(ratios_of(cat.statistics[e]));
    element_of.push_back(cat.statistics[e].element);
  }
  for (s_protein* p : proteins) {
    const int side = side_of(p->membership[static_cast<std::size_t>(category)]);
    for (std::size_t e = 0; e < table.size(); ++e) {
      const std::size_t el = static_cast<std::size_t>(element_of[e]);
      p->ratios[el] = table[e].r[side][p->has_element[el]];
    }
  }
}

void get_likelihoods(std::vector<s_protein*>& proteins, const s_category& category, int num_elements) {
  std::vector<std::size_t> included;
  for (int e = 0; e < num_elements; ++e)
    if (category.statistics[e].included) included.push_back(static_cast<std::size_t>(category.statistics[e].element));
  for (s_protein* p : proteins) {
    double likelihood = 1.0;
    for (std::size_t el : included) likelihood *= p->ratios[el];
    p->likelihood = likelihood;
  }
}

double best_classifier(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                       const std::vector<s_element*>& elements) {
  const int num_elements = static_cast<int>(elements.size());
  std::cout << "Calculating raw likelihoods..." << '\n' << std::flush;
  calculate_raw_likelihoods(categories, category, proteins);
  std::cout << "Initializing the classifier..." << '\n' << std::flush;
  if (num_elements <= 0) {
    std::cout << "Evaluating the search space for the classifier..." << '\n' << std::flush;
    return 0.0;
  }
  s_category& cat = *categories[static_cast<std::size_t>(category)];
  for (int e = 0; e < num_elements; ++e) cat.statistics[e].included = false;
  std::cout << "Evaluating the search space for the classifier..." << '\n' << std::flush;

  // Kept entries always precede the one being tried, so a trial likelihood is the product of the
  // kept ratios (in entry order) times the new one: the same operations as the full product
  // (Training.GreedySelectionMatchesLiteralOnGeneratedWorlds, tests/classifier/training_test.cpp).
  const std::size_t c = static_cast<std::size_t>(category);
  const std::size_t count = proteins.size();
  std::vector<double> kept(count, 1.0);
  std::vector<unsigned char> sides(count);
  for (std::size_t i = 0; i < count; ++i) sides[i] = static_cast<unsigned char>(side_of(proteins[i]->membership[c]));
  // The selected entries are the first num_selected; their carrier flags, gathered once in array order.
  const std::size_t num_selected = static_cast<std::size_t>(cat.num_selected);
  std::vector<unsigned char> carries(num_selected * count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* has = proteins[i]->has_element.data();
    for (std::size_t e = 0; e < num_selected; ++e)
      carries[e * count + i] = has[static_cast<std::size_t>(cat.statistics[e].element)];
  }
  std::vector<double> positives, negatives;
  double best = 0.0;
  for (std::size_t e = 0; e < num_selected; ++e) {
    s_category::s_statistics& entry = cat.statistics[e];
    const std::size_t el = static_cast<std::size_t>(entry.element);
    const entry_ratios r = ratios_of(entry);
    const unsigned char* h = &carries[e * count];
    positives.clear();
    negatives.clear();
    for (std::size_t i = 0; i < count; ++i) {
      if (sides[i] == 0) continue;
      const double likelihood = kept[i] * r.r[sides[i]][h[i]];
      (sides[i] == 2 ? positives : negatives).push_back(likelihood);
    }
    const double area = training_AUC(positives, negatives);
    if (area > best) {
      std::cout << elements[el]->name << " added -> AUC: ";
      put_double(std::cout, area) << '\n' << std::flush;
      best = area;
      entry.included = true;
      for (std::size_t i = 0; i < count; ++i) kept[i] *= r.r[sides[i]][h[i]];
    }
  }
  return best;
}

void find_classifiers(std::ostream& all, std::ostream& roc, std::ostream& predictions, std::ostream& classifiers,
                      std::vector<s_category*>& categories, std::vector<s_protein*>& proteins,
                      const std::vector<s_element*>& elements, double precision_cutoff, int only) {
  write_roc_header(roc);
  write_prediction_header(predictions);
  write_classifier_header(classifiers);
  write_all_header(all);
  const int num_elements = static_cast<int>(elements.size());
  const int count = static_cast<int>(proteins.size());
  for (int c = 0; c < static_cast<int>(categories.size()); ++c) {
    if (only >= 0 && only != c) continue;
    s_category& category = *categories[static_cast<std::size_t>(c)];
    if (category.num_selected == 0) continue;
    std::cout << '\n' << "Finding the best classifier for " << category.name << "..." << '\n' << std::flush;
    best_classifier(categories, c, proteins, elements);
    get_likelihoods(proteins, category, num_elements);
    count_fps(proteins, c);
    write_all(all, proteins, categories, c);
    const int cut = write_predictions(predictions, proteins, categories, c, precision_cutoff);
    if (cut < count) {
      write_roc(roc, proteins, categories, c, cut);
      const double cutoff = proteins[static_cast<std::size_t>(cut)]->likelihood;
      std::cout << "Likelihood cutoff based on ROC: ";
      put_double(std::cout, cutoff) << '\n' << std::flush;
      write_classifier(classifiers, category, elements, cutoff);
    }
  }
}

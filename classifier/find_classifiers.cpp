#include "classifier/find_classifiers.h"

#include <cstdint>
#include <iostream>
#include <utility>

#include "classifier/ROC.h"
#include "classifier/write.h"
#include "common/frame.h"

namespace lumiquex {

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

// Likelihoods of one side of the training set in ascending order, with the proteins' indices.
struct ranking {
  std::vector<double> values;
  std::vector<std::uint32_t> proteins;

  void clear() {
    values.clear();
    proteins.clear();
  }
  void add(double value, std::uint32_t protein) {
    values.push_back(value);
    proteins.push_back(protein);
  }
};

// The side's likelihoods times ratio[h] of each protein's flag, in ascending order.
void rank_trial(const ranking& side, const unsigned char* h, const double ratio[2], ranking runs[2], ranking& out) {
  runs[0].clear();
  runs[1].clear();
  for (std::size_t k = 0; k < side.values.size(); ++k) {
    const std::uint32_t protein = side.proteins[k];
    const int flag = h[protein];
    runs[flag].add(side.values[k] * ratio[flag], protein);
  }
  out.clear();
  std::size_t a = 0, b = 0;
  const std::size_t end_a = runs[0].values.size(), end_b = runs[1].values.size();
  while (a < end_a && b < end_b) {
    if (runs[1].values[b] < runs[0].values[a]) {
      out.add(runs[1].values[b], runs[1].proteins[b]);
      ++b;
    } else {
      out.add(runs[0].values[a], runs[0].proteins[a]);
      ++a;
    }
  }
  for (; a < end_a; ++a) out.add(runs[0].values[a], runs[0].proteins[a]);
  for (; b < end_b; ++b) out.add(runs[1].values[b], runs[1].proteins[b]);
}

}  // namespace

void calculate_raw_likelihoods(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins) {
  const s_category& cat = *categories[static_cast<std::size_t>(category)];
  const std::size_t num_selected = static_cast<std::size_t>(cat.num_selected);
  std::vector<entry_ratios> table;
  std::vector<std::size_t> entry_of, element_of;
  for (std::size_t e = 0; e < num_selected; ++e) {
    if (!cat.statistics[e].included) continue;
    table.push_back(ratios_of(cat.statistics[e]));
    entry_of.push_back(e);
    element_of.push_back(static_cast<std::size_t>(cat.statistics[e].element));
  }
  for (s_protein* p : proteins) {
    const int side = side_of(p->membership[static_cast<std::size_t>(category)]);
    // Never shrunk: the next category reuses the room.
    if (p->ratios.size() < num_selected) p->ratios.resize(num_selected);
    for (std::size_t k = 0; k < table.size(); ++k)
      p->ratios[entry_of[k]] = table[k].r[side][p->has_element[element_of[k]]];
  }
}

void get_likelihoods(std::vector<s_protein*>& proteins, const s_category& category, int num_entries) {
  std::vector<std::size_t> included;
  for (int e = 0; e < num_entries; ++e)
    if (category.statistics[e].included) included.push_back(static_cast<std::size_t>(e));
  for (s_protein* p : proteins) {
    double likelihood = 1.0;
    for (std::size_t e : included) likelihood *= p->ratios[e];
    p->likelihood = likelihood;
  }
}

double best_classifier(std::vector<s_category*>& categories, int category, std::vector<s_protein*>& proteins,
                       const std::vector<s_element*>& elements) {
  // The greedy pass works from the tables; only the ratios of the entries it keeps are read
  // later, so they are filled once it has chosen them.
  std::cout << "Calculating raw likelihoods..." << '\n' << std::flush;
  std::cout << "Initializing the classifier..." << '\n' << std::flush;
  s_category& cat = *categories[static_cast<std::size_t>(category)];
  for (int e = 0; e < cat.num_selected; ++e) cat.statistics[e].included = false;
  std::cout << "Evaluating the search space for the classifier..." << '\n' << std::flush;

  // Kept entries always precede the one being tried, so a trial likelihood is the product of the
  // kept ratios (in entry order) times the new one: the same operations as the full product
  // (Training.GreedySelectionMatchesLiteralOnGeneratedWorlds, tests/classifier/training_test.cpp).
  // Each side of the training set is held in ascending kept likelihood; a positive ratio keeps
  // that order among the proteins that share the new element's flag, so a trial ranking is the
  // merge of two runs, and the kept one becomes the next ranking.
  const std::size_t c = static_cast<std::size_t>(category);
  const std::size_t count = proteins.size();
  ranking sides[2];  // negatives, positives
  for (std::size_t i = 0; i < count; ++i) {
    const int side = side_of(proteins[i]->membership[c]);
    if (side == 0) continue;
    sides[side - 1].add(1.0, static_cast<std::uint32_t>(i));
  }
  // The selected entries are the first num_selected; their carrier flags, gathered once in array order.
  const std::size_t num_selected = static_cast<std::size_t>(cat.num_selected);
  // Blocks of proteins keep both the reads and the writes of the transposition in cache.
  std::vector<unsigned char> carries(num_selected * count);
  const std::size_t block = 64;
  for (std::size_t from = 0; from < count; from += block) {
    const std::size_t to = from + block < count ? from + block : count;
    for (std::size_t e = 0; e < num_selected; ++e) {
      const std::size_t el = static_cast<std::size_t>(cat.statistics[e].element);
      unsigned char* row = &carries[e * count];
      for (std::size_t i = from; i < to; ++i) row[i] = proteins[i]->has_element[el];
    }
  }
  ranking trials[2], runs[2];
  double best = 0.0;
  for (std::size_t e = 0; e < num_selected; ++e) {
    s_category::s_statistics& entry = cat.statistics[e];
    const entry_ratios r = ratios_of(entry);
    const unsigned char* h = &carries[e * count];
    for (int side = 0; side < 2; ++side) rank_trial(sides[side], h, r.r[side + 1], runs, trials[side]);
    const double area = sorted_training_AUC(trials[1].values, trials[0].values);
    if (area > best) {
      std::cout << elements[static_cast<std::size_t>(entry.element)]->name << " added -> AUC: ";
      put_double(std::cout, area) << '\n' << std::flush;
      best = area;
      entry.included = true;
      for (int side = 0; side < 2; ++side) std::swap(sides[side], trials[side]);
    }
  }
  calculate_raw_likelihoods(categories, category, proteins);
  return best;
}

void find_classifiers(std::ostream& all, std::ostream& roc, std::ostream& predictions, std::ostream& classifiers,
                      std::vector<s_category*>& categories, std::vector<s_protein*>& proteins,
                      const std::vector<s_element*>& elements, double precision_cutoff, int only) {
  write_roc_header(roc);
  write_prediction_header(predictions);
  write_classifier_header(classifiers);
  write_all_header(all);
  const int count = static_cast<int>(proteins.size());
  for (int c = 0; c < static_cast<int>(categories.size()); ++c) {
    if (only >= 0 && only != c) continue;
    s_category& category = *categories[static_cast<std::size_t>(c)];
    if (category.num_selected == 0) continue;
    std::cout << '\n' << "Finding the best classifier for " << category.name << "..." << '\n' << std::flush;
    best_classifier(categories, c, proteins, elements);
    get_likelihoods(proteins, category, category.num_selected);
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
  // The ratios are scratch of the categories, sized by each in turn and kept for the next.
  for (s_protein* p : proteins) std::vector<double>().swap(p->ratios);
}

}  // namespace lumiquex

// Lumiquex's training stages, fast against literal on a subset, then the full input alone:
// 20000 proteins, 2000 elements, 500 categories of 10 to 500 positives.
// Usage: bench_classifier [folder for scratch files] [--write-input]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "classifier/ROC.h"
#include "classifier/allocate_statistics.h"
#include "classifier/enrichment.h"
#include "classifier/find_classifiers.h"
#include "classifier/open_elements.h"
#include "classifier/literal.h"
#include "classifier/world.h"
#include "ontology/process_associations.h"
#include "ontology/read_categories.h"
#include "ontology/trim_neg_gstd.h"

namespace {

// Sizes of a generated input; generate reads all three, and main uses them for the full run of
// 20000 proteins, 2000 elements and 500 categories.
struct shape {
  int proteins, elements, categories;
};

// SE rows and category pairs: element carriers log-uniform from 5 to a fifth of the proteins,
// a quarter of the elements enriched in one category; a tenth of the proteins have no category.
void generate(const shape& s, unsigned seed, std::string& se, std::string& cats) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<int>> positives(static_cast<std::size_t>(s.categories));
  std::vector<int> in_category(static_cast<std::size_t>(s.proteins), 0);
  // Caps category size at 500, or at a quarter of the proteins when that is smaller. With 20000
  // proteins most is 500, so the modulo by 491 plus 10 gives each category 10 to 500 draws.
  // Repeated draws and skipped proteins leave fewer distinct positives than draws.
  const int most = std::min(500, s.proteins / 4);
  for (auto& members : positives) {
    const int size = 10 + static_cast<int>(gen() % static_cast<unsigned>(most - 9));
    for (int k = 0; k < size; ++k) {
      int p = static_cast<int>(gen() % static_cast<unsigned>(s.proteins));
      // Proteins whose index is a multiple of 10 are never placed in a category, which is the
      // tenth of the proteins without one.
      if (p % 10 == 0) continue;  // proteins without category
      members.push_back(p);
    }
  }
  std::ostringstream c;
  for (std::size_t k = 0; k < positives.size(); ++k)
    for (int p : positives[k]) {
      c << "P" << p << "\tCAT" << k << '\n';
      in_category[static_cast<std::size_t>(p)] = 1;
    }
  cats = c.str();
  std::ostringstream out;
  out << "$Protein\tMethod\tMotif\tStatus\n";
  // One row with motif NULL for every protein, so each protein is listed in the SE text even when
  // it carries no element.
  for (int p = 0; p < s.proteins; ++p) out << "P" << p << "\tTessorwind\tNULL\tT\n";
  // Log of the largest carrier count: 20000 proteins give log(4000). The max with 6 keeps the
  // range above log(5) for small proteomes.
  const double top = std::log(std::max(6.0, s.proteins / 5.0));
  for (int e = 1; e < s.elements; ++e) {
    // Log-uniform between 5 and the top. With 20000 proteins, u = 0.5 gives sqrt(5 * 4000), about
    // 141 expected carriers.
    const double carriers = std::exp(std::log(5.0) + unit(gen) * (top - std::log(5.0)));
    // Per-protein probability, so the expected number of carriers equals the drawn count.
    const double rate = carriers / s.proteins;
    std::vector<char> carries(static_cast<std::size_t>(s.proteins), 0);
    for (int p = 0; p < s.proteins; ++p) carries[static_cast<std::size_t>(p)] = unit(gen) < rate;
    // Every fourth element (4, 8, ...) is also given to each member of one random category with
    // probability one half, so about a quarter of the elements are enriched in a category.
    if (e % 4 == 0) {
      const auto& members = positives[gen() % positives.size()];
      for (int p : members)
        if (unit(gen) < 0.5) carries[static_cast<std::size_t>(p)] = 1;
    }
    // Only carriers get a row, so an element with no carrier never appears in the SE text.
    for (int p = 0; p < s.proteins; ++p)
      if (carries[static_cast<std::size_t>(p)]) out << "P" << p << "\tTessorwind\tM" << e << "\tT\n";
  }
  se = out.str();
}

void load(lumiquex::world& d, const std::string& dir, const std::string& se, const std::string& cats) {
  {
    // Each temporary stream is closed at the end of its statement, so both files are complete
    // before open_elements reads them.
    std::ofstream(dir + "/in.se") << se;
    std::ofstream(dir + "/in.tab") << cats;
  }
  std::ostringstream quiet;
  // The loading stages' console output goes into quiet until the rdbuf call below restores the
  // saved buffer, keeping it out of the benchmark's report.
  std::streambuf* old = std::cout.rdbuf(quiet.rdbuf());
  open_elements(dir + "/in.se", d.proteins, d.elements, error_form::plain);
  open_categories(dir + "/in.tab", d.proteins, d.categories, error_form::plain);
  // terms stays empty: no hierarchy is read, so expansion gets no term list.
  std::vector<s_term*> terms;
  expand_categories(d.proteins, d.categories, terms);
  trim_negative_gstd(d.proteins, d.categories);
  std::cout.rdbuf(old);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// text is declared before old, so its buffer exists when old's initializer redirects std::cout.
// The destructor restores the console before text is destroyed.
struct quiet_cout {
  std::ostringstream text;
  std::streambuf* old = std::cout.rdbuf(text.rdbuf());
  ~quiet_cout() { std::cout.rdbuf(old); }
};

// Every entry of every category, to the bit.
std::string statistics_text(const lumiquex::world& d) {
  std::ostringstream out;
  // Seventeen significant digits reproduce each double exactly, so the fast and literal texts are
  // equal only if every value matches to the bit.
  out.precision(17);
  for (const s_category* c : d.categories) {
    out << c->num_selected << '\n';
    // Writes only the first num_selected entries of each category, after their count.
    for (int e = 0; e < c->num_selected; ++e) {
      const auto& x = c->statistics[e];
      out << x.element << ' ' << x.p_value << ' ' << x.q_value << ' ' << x.selected << ' ' << x.table[0][0] << ' '
          << x.table[0][1] << ' ' << x.table[1][0] << ' ' << x.table[1][1] << '\n';
    }
  }
  return out.str();
}

// Seconds summed over all trained categories; greedy covers selection plus likelihoods, fps the
// false-positive count.
struct training_times {
  double greedy = 0, fps = 0;
};

// Trains every category with a selected element; returns the kept-element lines and the
// likelihoods and fp counts of every trained category, for comparison.
std::string train_fast(lumiquex::world& d, training_times& t) {
  std::ostringstream result;
  std::string lines;
  for (int c = 0; c < static_cast<int>(d.categories.size()); ++c) {
    // Categories with no selected element are skipped, as in train_literal, so both sides train
    // the same categories.
    if (d.categories[c]->num_selected == 0) continue;
    auto start = std::chrono::steady_clock::now();
    {
      quiet_cout quiet;
      best_classifier(d.categories, c, d.proteins, d.elements);
      get_likelihoods(d.proteins, *d.categories[c], d.categories[c]->num_selected);
      // The classifier's console text is collected for every category and filtered once the loop
      // ends.
      lines += quiet.text.str();
    }
    t.greedy += seconds_since(start);
    start = std::chrono::steady_clock::now();
    count_fps(d.proteins, c);
    t.fps += seconds_since(start);
    // After each category the whole proteome is dumped, so the result has one line per protein for
    // each trained category.
    for (const lumiquex::s_protein* p : d.proteins) result << p->name << ' ' << p->likelihood << ' ' << p->fp << '\n';
  }
  std::string kept;
  std::istringstream split(lines);
  for (std::string line; std::getline(split, line);)
    if (line.find(" added -> ") != std::string::npos) kept += line + "\n";
  return kept + result.str();
}

std::string train_literal(lumiquex::world& d, training_times& t) {
  std::ostringstream result, log;
  for (int c = 0; c < static_cast<int>(d.categories.size()); ++c) {
    if (d.categories[c]->num_selected == 0) continue;
    auto start = std::chrono::steady_clock::now();
    literal_best_classifier(d.categories, c, d.proteins, d.elements, log);
    literal_likelihoods(d.proteins, *d.categories[c], static_cast<int>(d.elements.size()));
    t.greedy += seconds_since(start);
    start = std::chrono::steady_clock::now();
    literal_count_fps(d.proteins, c);
    t.fps += seconds_since(start);
    for (const lumiquex::s_protein* p : d.proteins) result << p->name << ' ' << p->likelihood << ' ' << p->fp << '\n';
  }
  return log.str() + result.str();
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes.
long peak_megabytes() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

struct run_result {
  std::size_t proteins = 0, elements = 0, categories = 0;
  double enrichment = 0;
  training_times times;
  std::string statistics, training;
};

// Each call builds and loads a fresh world, so repeated runs share no state; only the enrichment
// call is timed, not the loading.
void run_subset(run_result& r, const std::string& dir, const std::string& se, const std::string& cats, bool literal) {
  lumiquex::world d;
  load(d, dir, se, cats);
  r.proteins = d.proteins.size();
  r.elements = d.elements.size();
  r.categories = d.categories.size();
  // Only the literal side allocates statistics here, one block per category, before its enrichment
  // pass; the fast call is given d.statistics instead.
  if (literal)
    for (s_category* c : d.categories)
      lumiquex::allocate_statistics(*c, static_cast<int>(d.elements.size()), d.statistics);
  const auto start = std::chrono::steady_clock::now();
  if (literal) {
    lumiquex::literal_enrichment_scores(d.proteins, d.categories, static_cast<int>(d.elements.size()), 0.5);
  } else {
    quiet_cout quiet;
    lumiquex::calculate_enrichment_scores(d.proteins, d.categories, d.elements, 0.5, d.statistics);
  }
  r.enrichment = seconds_since(start);
  r.statistics = statistics_text(d);
  r.training = literal ? train_literal(d, r.times) : train_fast(d, r.times);
}

// The category pairs of the first count categories only.
std::string first_categories(const std::string& cats, int count) {
  std::istringstream in(cats);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    // Reads the number after "\tCAT": "P17\tCAT3" gives 3, so only categories 0 to count - 1 are
    // kept.
    const int k = std::stoi(line.substr(line.find("\tCAT") + 4));
    if (k < count) out << line << '\n';
  }
  return out.str();
}

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  const shape full = {20000, 2000, 500};
  const int subset_categories = 20;
  std::string se, cats;
  // Fixed seed 2, so every run and --write-input see the same input.
  generate(full, 2, se, cats);
  if (argc > 2 && std::string(argv[2]) == "--write-input") {
    // The full input as files, for timing the lumiquex program itself.
    std::ofstream(dir + "/full.se") << se;
    std::ofstream(dir + "/full.tab") << cats;
    return 0;
  }

  {
    // Subset: the whole proteome and every element, the first categories only. Each side runs
    // alone in memory.
    const std::string subset = first_categories(cats, subset_categories);
    // The fast side is timed three times (the best of each stage counts): its times are short
    // enough for other load on the machine to show.
    run_result fast, literal;
    // The first fast run fills fast; the two further runs only lower its three times. Starting
    // from a default run_result would leave every minimum at 0.
    run_subset(fast, dir, se, subset, false);
    for (int again = 0; again < 2; ++again) {
      run_result r;
      run_subset(r, dir, se, subset, false);
      fast.enrichment = std::min(fast.enrichment, r.enrichment);
      fast.times.greedy = std::min(fast.times.greedy, r.times.greedy);
      fast.times.fps = std::min(fast.times.fps, r.times.fps);
    }
    run_subset(literal, dir, se, subset, true);
    std::printf("subset: %zu proteins, %zu elements, %zu categories\n", fast.proteins, fast.elements, fast.categories);
    // One comparison serves both the greedy and fp rows, since the training text holds the kept
    // lines and the likelihood and fp dump together.
    const bool same = fast.training == literal.training;
    std::printf("  enrichment          fast %8.3f s  literal %8.3f s  x%.0f  identical: %s\n", fast.enrichment,
                literal.enrichment, literal.enrichment / fast.enrichment,
                fast.statistics == literal.statistics ? "yes" : "NO");
    std::printf("  greedy selection    fast %8.3f s  literal %8.3f s  x%.0f  identical: %s\n", fast.times.greedy,
                literal.times.greedy, literal.times.greedy / fast.times.greedy, same ? "yes" : "NO");
    std::printf("  fp counts           fast %8.3f s  literal %8.3f s  x%.0f  identical: %s\n", fast.times.fps,
                literal.times.fps, literal.times.fps / fast.times.fps, same ? "yes" : "NO");
    const double all_fast = fast.enrichment + fast.times.greedy + fast.times.fps;
    const double all_literal = literal.enrichment + literal.times.greedy + literal.times.fps;
    std::printf("  all three           fast %8.3f s  literal %8.3f s  x%.0f\n", all_fast, all_literal,
                all_literal / all_fast);
  }

  lumiquex::world d;
  auto start = std::chrono::steady_clock::now();
  load(d, dir, se, cats);
  // Includes writing in.se and in.tab, since load writes the files before reading them.
  const double read_s = seconds_since(start);
  int trained = 0;
  std::printf("full: %zu proteins, %zu elements, %zu categories, %zu SE bytes\n", d.proteins.size(),
              d.elements.size(), d.categories.size(), se.size());
  std::printf("  reading SE and category files  %8.3f s\n", read_s);
  start = std::chrono::steady_clock::now();
  {
    quiet_cout quiet;
    lumiquex::calculate_enrichment_scores(d.proteins, d.categories, d.elements, 0.5, d.statistics);
  }
  std::printf("  enrichment                     %8.3f s\n", seconds_since(start));
  // Sums the elements selected over all categories and counts the categories with at least one.
  std::size_t selected = 0;
  for (const s_category* c : d.categories) {
    selected += static_cast<std::size_t>(c->num_selected);
    trained += c->num_selected > 0;
  }
  start = std::chrono::steady_clock::now();
  {
    // The four report streams are declared before quiet, so quiet restores the console first and
    // the files close when the block ends.
    std::ofstream all(dir + "/bench.all.tab"), roc(dir + "/bench.roc"), predictions(dir + "/bench.predictions.tab"),
        classifiers(dir + "/bench.classifiers.tab");
    quiet_cout quiet;
    lumiquex::find_classifiers(all, roc, predictions, classifiers, d.categories, d.proteins, d.elements, 0.5, -1);
  }
  std::printf("  training and the four reports  %8.3f s  (%d categories trained, %zu elements tried)\n",
              seconds_since(start), trained, selected);
  std::printf("peak memory %ld MB\n", peak_megabytes());
  // Deletes the reports and the two files written by load, so only the scratch folder remains.
  for (const char* suffix : {".all.tab", ".roc", ".predictions.tab", ".classifiers.tab"})
    std::remove((dir + "/bench" + suffix).c_str());
  std::remove((dir + "/in.se").c_str());
  std::remove((dir + "/in.tab").c_str());
  return 0;
}

// Tessorwind at 50000 proteins x 50000 categories: the membership status of every protein in every
// category is the bulk of the memory. Writes a FASTA file of short proteins and a category file
// whose categories follow a Zipf law (every category named at least once), then runs the program's
// stages up to the search on them in this process, printing the time and the peak memory after
// each; the program itself runs on the files written (tessorwind -fasta <folder>/wide.fasta -cat
// <folder>/wide.tab) for the whole-process figures.
// Usage: bench_wide_membership <folder> [proteins] [categories]   (the folder must exist)
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/search_timing.h"
#include "bench/support/stage_timer.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/open_FASTA.h"
#include "discovery/protein.h"
#include "ontology/filter_categories.h"
#include "ontology/process_associations.h"
#include "ontology/read_categories.h"
#include "ontology/trim_neg_gstd.h"

namespace {

std::string protein_name(int i) { return "WP" + std::to_string(100000 + i); }
std::string category_name(int c) { return "CAT" + std::to_string(100000 + c); }

void write_fasta(const std::string& path, int num_proteins, std::mt19937& rng) {
  const char* residues = "ARNDCQEGHILKMFPSTWYV";
  std::ofstream out(path);
  for (int i = 0; i < num_proteins; ++i) {
    out << ">" << protein_name(i) << " generated\n";
    for (int k = 20 + static_cast<int>(rng() % 41); k > 0; --k) out << residues[rng() % 20];
    out << '\n';
  }
}

// One protein in ten has no category; the others draw 1 to 6 categories by a Zipf law, after
// every category was given one protein.
void write_categories(const std::string& path, int num_proteins, int num_categories, std::mt19937& rng) {
  std::vector<double> weight(num_categories);
  for (int r = 0; r < num_categories; ++r) weight[r] = 1.0 / (r + 1.0);
  std::discrete_distribution<int> rank(weight.begin(), weight.end());
  std::ofstream out(path);
  for (int c = 0; c < num_categories; ++c) out << protein_name(rng() % num_proteins) << '\t' << category_name(c) << '\n';
  for (int i = 0; i < num_proteins; ++i) {
    if (i % 10 == 9) continue;
    for (int k = 1 + static_cast<int>(rng() % 6); k > 0; --k)
      out << protein_name(i) << '\t' << category_name(rank(rng)) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: bench_wide_membership <folder> [proteins] [categories]\n";
    return 1;
  }
  const std::string folder = argv[1];
  const int num_proteins = argc > 2 ? std::atoi(argv[2]) : 50000;
  const int num_input_categories = argc > 3 ? std::atoi(argv[3]) : 50000;
  std::mt19937 rng(50000);
  write_fasta(folder + "/wide.fasta", num_proteins, rng);
  write_categories(folder + "/wide.tab", num_proteins, num_input_categories, rng);
  std::cerr << "inputs written to " << folder << ", peak RSS " << peak_mb() << " MB\n";

  std::ostringstream console;
  std::streambuf* old = std::cout.rdbuf(console.rdbuf());
  records<tessorwind::s_protein> proteins;
  records<s_term> terms;
  records<s_category> categories;
  stage_timer timer;
  timer.restart();
  bool ok = tessorwind::open_FASTA(folder + "/wide.fasta", proteins, error_form::plain);
  timer.done("protein FASTA");
  ok = ok && open_categories(folder + "/wide.tab", proteins, categories, error_form::plain);
  timer.done("category file");
  expand_categories(proteins, categories, terms);
  timer.done("expansion");
  trim_negative_gstd(proteins, categories);
  timer.done("trimming");
  const int num_categories = static_cast<int>(categories.size());
  filter_categories(proteins, num_categories, 10);
  timer.done("size filter");
  std::cout.rdbuf(old);
  const search_timing search =
      measure_search(tessorwind::find_enriched_motifs, proteins, num_categories, tessorwind::search_settings{});
  timer.done("search");
  std::cerr << "search: " << search.kept << " kept, " << search.reported << " reported, console hash "
            << search.console_hash << "\n";
  std::cerr << "all stages: " << timer.total() << " s wall, " << timer.total_cpu() << " s CPU, peak RSS " << peak_mb() << " MB; " << proteins.size()
            << " proteins, " << num_categories << " categories\n"
            << console.str();
  return ok ? 0 : 1;
}

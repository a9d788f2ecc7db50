// Generates a human-scale input (20000 proteins, an OBO hierarchy of 45000 terms, 300000
// protein-category lines, 200000 BLAST hits) and times Tessorwind's input stages on it.
// Usage: ontology_bench <folder> [seed]   (the folder must exist; the inputs are written there)

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/stage_timer.h"
#include "common/records.h"
#include "discovery/open_FASTA.h"
#include "discovery/protein.h"
#include "ontology/filter_categories.h"
#include "ontology/process_associations.h"
#include "ontology/read_blast.h"
#include "ontology/read_categories.h"
#include "ontology/read_obo.h"
#include "ontology/term_cycle.h"
#include "ontology/trim_neg_gstd.h"

namespace {

// Sizes of the generated input; write_blast writes num_hits / num_proteins = 10 hits per query.
constexpr int num_proteins = 20000;
constexpr int num_terms = 45000;
constexpr int num_levels = 14;
constexpr int num_assignments = 300000;
constexpr int num_hits = 200000;

// Zero-pads t + 1 to seven digits: 0 gives GO:0000001, 44999 gives GO:0045000.
std::string accession(int t) {
  std::string digits = std::to_string(t + 1);
  return "GO:" + std::string(7 - digits.size(), '0') + digits;
}

std::string protein_name(int i) { return "ENSP" + std::to_string(100000 + i); }

// Terms by level: three roots, widening to the middle levels, then thinning out. Each term has a
// main parent one level up (sometimes two) and up to two more among that parent's neighbours, so
// that, as in GO, the ancestors of a term stay a few dozen. Accessions are shuffled against the levels.
std::vector<std::vector<int>> write_obo(const std::string& path, std::mt19937& rng) {
  std::vector<double> weight(num_levels);
  // Gaussian weight peaking at level 6; weight[0] stays 0, since level 0 is the three roots. Level
  // 1 gets exp(-25 / 12), about 0.12 of level 6's share.
  for (int l = 1; l < num_levels; ++l) weight[l] = std::exp(-0.5 * (l - 6) * (l - 6) / 6.0);
  double sum = 0;
  for (double w : weight) sum += w;
  std::vector<std::vector<int>> levels(num_levels);
  std::vector<int> accession_of(num_terms);
  for (int t = 0; t < num_terms; ++t) accession_of[t] = t;
  // Indices 0 to 2 are left out of the shuffle, so the roots keep the first three accessions.
  std::shuffle(accession_of.begin() + 3, accession_of.end(), rng);
  std::vector<std::vector<int>> parents(num_terms);
  int next = 0;
  for (int t = 0; t < 3; ++t) levels[0].push_back(next++);
  for (int l = 1; l < num_levels; ++l) {
    // Truncation leaves terms over, and the last level takes all that remain, so exactly num_terms
    // terms are made.
    int size = l == num_levels - 1 ? num_terms - next : static_cast<int>((num_terms - 3) * weight[l] / sum);
    // Chosen once per level: from level 2 on, one level in four may take some parents two levels
    // up.
    int up = l >= 2 && rng() % 4 == 0 ? l - 2 : l - 1;
    std::vector<int> main_parent(size);
    for (int& k : main_parent) k = rng() % levels[l - 1].size();
    // Sorted main parents make consecutive terms share nearby parents, so the extra parents within
    // four positions are close relatives.
    std::sort(main_parent.begin(), main_parent.end());
    for (int k : main_parent) {
      const int t = next++;
      levels[l].push_back(t);
      // One term in five draws its parent from up, which may still be level l - 1.
      const std::vector<int>& above = rng() % 5 == 0 ? levels[up] : levels[l - 1];
      // Comparing addresses tells whether above is the level just up (including when up is l - 1);
      // then the sorted main parent is used, otherwise a random term of that level.
      const int at = &above == &levels[l - 1] ? k : static_cast<int>(rng() % above.size());
      parents[t].push_back(above[at]);
      const int extra = rng() % 3;
      for (int e = 0; e < extra; ++e) {
        int near = at + static_cast<int>(rng() % 9) - 4;
        // Neighbours outside the level are skipped. Parents always come from earlier levels, so
        // the generated graph has no cycle.
        if (near >= 0 && near < static_cast<int>(above.size())) parents[t].push_back(above[near]);
      }
    }
  }

  std::vector<int> term_of(num_terms);
  // Inverse of the shuffle, so terms can be written in accession order.
  for (int t = 0; t < num_terms; ++t) term_of[accession_of[t]] = t;
  std::ofstream out(path);
  out << "format-version: 1.2\ndata-version: releases/bench\nontology: go\n\n";
  for (int a = 0; a < num_terms; ++a) {
    const int t = term_of[a];
    out << "[Term]\nid: " << accession(a) << "\nname: term " << t << "\nnamespace: biological_process\n"
        << "def: \"Generated term.\" [GOC:bench]\n";
    // A third parent, when present, is written as part_of; the first two as is_a.
    for (std::size_t k = 0; k < parents[t].size(); ++k)
      out << (k == 2 ? "relationship: part_of " : "is_a: ") << accession(accession_of[parents[t][k]]) << " ! term "
          << parents[t][k] << "\n";
    out << "\n";
  }
  out << "[Typedef]\nid: part_of\nname: part of\nis_transitive: true\n";
  // Level members become accessions before returning, so write_categories draws accession numbers.
  for (std::vector<int>& level : levels)
    for (int& t : level) t = accession_of[t];
  return levels;
}

void write_fasta(const std::string& path, std::mt19937& rng) {
  const char* residues = "ARNDCQEGHILKMFPSTWYV";
  std::ofstream out(path);
  for (int i = 0; i < num_proteins; ++i) {
    out << ">" << protein_name(i) << " generated protein\n";
    // Lengths 100 to 999, wrapped every 60 residues and at the end.
    const int length = 100 + rng() % 900;
    for (int k = 0; k < length; ++k) {
      out << residues[rng() % 20];
      if (k % 60 == 59 || k == length - 1) out << '\n';
    }
  }
}

// Annotations follow a Zipf law (exponent 1.2) over the terms below the two top levels, which
// gives about as many distinct annotated terms as the human GO annotation has (some 18000).
void write_categories(const std::string& path, const std::vector<std::vector<int>>& levels, std::mt19937& rng) {
  std::vector<int> candidates;
  for (int l = 2; l < num_levels; ++l) candidates.insert(candidates.end(), levels[l].begin(), levels[l].end());
  // Shuffling the candidates decouples Zipf rank from level, so popular terms lie at any depth
  // below the top two.
  std::shuffle(candidates.begin(), candidates.end(), rng);
  std::vector<double> weight(candidates.size());
  for (std::size_t r = 0; r < weight.size(); ++r) weight[r] = std::pow(r + 1.0, -1.2);
  std::discrete_distribution<std::size_t> rank(weight.begin(), weight.end());
  std::ofstream out(path);
  // Proteins are drawn at random, so a pair may repeat and some proteins may get no line.
  for (int k = 0; k < num_assignments; ++k)
    out << protein_name(rng() % num_proteins) << '\t' << accession(candidates[rank(rng)]) << '\n';
}

// Families of about ten proteins, each member hitting a few others, in -outfmt 7 blocks.
void write_blast(const std::string& path, std::mt19937& rng) {
  std::ofstream out(path);
  const int per_query = num_hits / num_proteins;
  for (int q = 0; q < num_proteins; ++q) {
    out << "# BLASTP 2.12.0+\n# Query: " << protein_name(q) << "\n# Database: bench.fasta\n"
        << "# Fields: query acc.ver, subject acc.ver, % identity, alignment length, mismatches, gap opens, "
           "q. start, q. end, s. start, s. end, evalue, bit score\n# "
        << per_query << " hits found\n";
    // Rounds q down to its family: q = 37 gives 30, so subjects are 30 to 39.
    const int family = q / 10 * 10;
    for (int h = 0; h < per_query; ++h) {
      // The first hit of each query is itself.
      int s = h == 0 ? q : family + rng() % 10;
      // Keeps subjects inside the proteome; with 20000 proteins every family is complete.
      if (s >= num_proteins) s = q;
      // Identity 30 to 99 and alignment length 50 to 449; the other fields are fixed.
      out << protein_name(q) << '\t' << protein_name(s) << '\t' << 30 + rng() % 70 << ".000\t" << 50 + rng() % 400
          << "\t10\t1\t1\t100\t1\t100\t1e-20\t90.5\n";
    }
  }
  out << "# BLAST processed " << num_proteins << " queries\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: ontology_bench <folder> [seed]\n";
    return 1;
  }
  const std::string folder = argv[1];
  // All four writers draw from one generator in this order, so a seed reproduces the whole input
  // set only in this order.
  std::mt19937 rng(argc > 2 ? std::atoi(argv[2]) : 1);
  write_fasta(folder + "/bench.fasta", rng);
  std::vector<std::vector<int>> levels = write_obo(folder + "/bench.obo", rng);
  write_categories(folder + "/bench.tab", levels, rng);
  write_blast(folder + "/bench.blast", rng);
  std::cerr << "inputs written to " << folder << ", peak RSS " << peak_rss_kb() / 1024 << " MB\n";

  std::ostringstream console;
  // Stage console output is held until the summary is written, then printed after it.
  std::streambuf* old = std::cout.rdbuf(console.rdbuf());
  records<tessorwind::s_protein> proteins;
  records<s_term> terms;
  records<s_category> categories;
  stage_timer timer;
  timer.restart();
  bool ok = tessorwind::open_FASTA(folder + "/bench.fasta", proteins, error_form::plain);
  timer.done("protein FASTA");
  ok = ok && open_obo(folder + "/bench.obo", terms, error_form::plain);
  timer.done("OBO file");
  // Once ok is false, the later reading stages are skipped by short-circuit, but expansion,
  // trimming and the size filter still run.
  ok = ok && !has_cycle(terms);
  timer.done("cycle check");
  ok = ok && open_categories(folder + "/bench.tab", proteins, categories, error_form::plain);
  timer.done("category file");
  // Taken before expansion, since expansion can change the category count.
  const std::size_t input_categories = categories.size();
  expand_categories(proteins, categories, terms);
  timer.done("expansion");
  trim_negative_gstd(proteins, categories);
  timer.done("trimming");
  // Each draw takes one code of 0 or more out of a training set.
  auto in_training = [&proteins] {
    long long count = 0;
    for (tessorwind::s_protein* protein : proteins)
      for (std::size_t c = 0; c < protein->membership.size(); ++c) count += protein->membership[c] >= 0;
    return count;
  };
  const long long before_paralogs = in_training();
  // Restarted after counting, so the count stays out of the paralogs stage.
  timer.restart();
  // Seeds the C library generator so any std::rand calls in the next stage repeat from run to run.
  std::srand(1);
  ok = ok && open_blast(folder + "/bench.blast", proteins, static_cast<int>(categories.size()), error_form::plain);
  timer.done("paralogs");
  std::cerr << "  draws: " << before_paralogs - in_training() << "\n";
  timer.restart();
  filter_categories(proteins, static_cast<int>(categories.size()), 10);
  timer.done("size filter");
  // Restored before the summary, which goes to std::cerr followed by the captured console text.
  std::cout.rdbuf(old);
  std::cerr << "steps 5 to 12: " << timer.total() << " s wall, " << timer.total_cpu() << " s CPU, peak RSS " << peak_rss_kb() / 1024 << " MB; "
            << proteins.size() << " proteins, " << terms.size() << " terms, " << input_categories << " categories read, "
            << categories.size() << " after expansion\n"
            << console.str();
  return ok ? 0 : 1;
}

// Calvendo at proteome scale: 5000 proteins of 300-600 residues and 1000 motifs of the kind
// Tessorwind writes, once with patterns made from the motifs and once with a pff file of 20000
// hits of 500 patterns. Each run times the fast steps against the literal ones and checks that
// the tables and consoles are equal.
//
// bench_calvendo [folder]: also writes bench.fasta, bench.noa and bench.tab there, for timing the
// program itself.
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "prosite_compare/fake_prosite.h"
#include "prosite_compare/literal_overlap.h"
#include "prosite_compare/match_maker.h"
#include "prosite_compare/read_prosite.h"
#include "sequence/misc.h"

namespace {
// Sizes of the generated data. Pattern numbers are drawn modulo num_patterns in generate_pff, so
// the pff text names at most 500 distinct PS accessions.
const int num_proteins = 5000;
const int num_motifs = 1000;
const int num_hits = 20000;
const int num_patterns = 500;

// Wall-clock seconds since start, measured on the monotonic clock so that changes to the system
// time do not skew a timing.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ru_maxrss is the peak resident set of the whole process so far, not of one step. On Linux it is
// in kibibytes, which main divides by 1024 to print MiB.
long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Background amino-acid frequencies (percent) in the order of the residue table, a few X, B, Z.
std::vector<std::string> generate_proteins(std::mt19937& random) {
  const double freq[20] = {8.25, 5.53, 4.06, 5.45, 1.37, 3.93, 6.75, 7.07, 2.27, 5.96,
                           9.66, 5.84, 2.42, 3.86, 4.70, 6.56, 5.34, 1.08, 2.92, 6.87};
  std::vector<double> weights(freq, freq + 20);
  // The three small weights line up with the "XBZ" appended to the letters below.
  // discrete_distribution normalizes the weights, so they need not sum to 100.
  weights.insert(weights.end(), {0.05, 0.02, 0.02});
  const std::string letters = std::string(lcl_aa_templates) + "XBZ";
  std::discrete_distribution<int> residue(weights.begin(), weights.end());
  // Proteins hold 300 to 600 residues inclusive. generate_motifs and generate_pff rely on this
  // minimum of 300.
  std::uniform_int_distribution<int> length(300, 600);
  std::vector<std::string> proteins;
  for (int i = 0; i < num_proteins; ++i) {
    std::string text;
    for (int j = length(random); j > 0; --j) text += letters[residue(random)];
    proteins.push_back(text);
  }
  return proteins;
}

// 4 to 8 positions cut from a protein: fixed ends, four informative residues, wildcards inside.
std::vector<std::string> generate_motifs(std::mt19937& random, const std::vector<std::string>& proteins) {
  std::vector<std::string> motifs;
  while (static_cast<int>(motifs.size()) < num_motifs) {
    // The window start is drawn modulo p.size() - m. That value stays positive because every
    // protein has at least 300 residues and m is at most 8.
    const std::string& p = proteins[random() % proteins.size()];
    const int m = 4 + static_cast<int>(random() % 5);
    const std::string window = p.substr(random() % (p.size() - m), m);
    // A window holding X, B or Z is dropped and the loop draws again, so no motif carries an
    // ambiguous residue.
    if (window.find_first_of("XBZ") != std::string::npos) continue;
    std::string motif(m, '.');
    motif[0] = window[0];
    motif[m - 1] = window[m - 1];
    // informative starts at 2 because the two fixed ends count, and inner positions are redrawn
    // until two more are filled. For m = 4 both inner positions get filled and no wildcard is
    // left. For m = 8, four of the six inner positions stay '.'.
    for (int informative = 2; informative < 4;) {
      const int j = 1 + static_cast<int>(random() % (m - 2));
      if (motif[j] == '.') {
        motif[j] = window[j];
        ++informative;
      }
    }
    motifs.push_back(motif);
  }
  return motifs;
}

// Pattern hits of 5 to 30 residues, profile hits of 50 to 200 with their score fields.
std::string generate_pff(std::mt19937& random, const std::vector<std::string>& proteins) {
  std::ostringstream pff;
  for (int h = 0; h < num_hits; ++h) {
    const int protein = static_cast<int>(random() % proteins.size());
    const int pattern = static_cast<int>(random() % num_patterns);
    // Pattern numbers 0, 5, 10 and so on are profiles, so 100 of the 500 patterns carry score
    // fields.
    const bool profile = pattern % 5 == 0;
    const int length = profile ? 50 + static_cast<int>(random() % 151) : 5 + static_cast<int>(random() % 26);
    const int size = static_cast<int>(proteins[protein].size());
    // The start is 1-based and the end is start + length - 1. With size 400 and length 30, the
    // start runs from 1 to 370 and the end is at most 399. Hits are at most 200 long and proteins
    // at least 300, so the fallback modulus of 1 only guards the division.
    const int start = 1 + static_cast<int>(random() % (size > length ? size - length : 1));
    pff << "P" << protein << '\t' << start << '\t' << start + length - 1 << "\tPS" << 10000 + pattern << '\t';
    // A profile line gets five extra fields, for example 0, -1, 1234, 17.5 and 0. The third field
    // runs from 1000 to 1999 and the fourth from 10.5 to 29.5.
    if (profile) pff << "0\t-1\t" << 1000 + random() % 1000 << '\t' << 10 + random() % 20 << ".5\t0";
    pff << '\n';
  }
  return pff.str();
}

struct timing {
  double fast = 0, literal = 0;
};

// Both writers get the same inputs, and std::cout goes to a separate buffer for each, so their
// consoles are compared as well as their tables. The line count is taken from the fast table only.
timing compare_tables(const char* title, const records<s_element>& elements, const records<s_sequence>& sequences,
                      const calvendo::prosite_instances& instances, const records<calvendo::s_prosite>& patterns) {
  timing t;
  std::ostringstream fast, literal, fast_console, literal_console;
  // The original buffer must be put back before returning. Otherwise later output would go to an
  // ostringstream that no longer exists.
  std::streambuf* old = std::cout.rdbuf(fast_console.rdbuf());
  auto start = std::chrono::steady_clock::now();
  calvendo::write_matches(fast, elements, sequences, instances, patterns);
  t.fast = seconds_since(start);
  std::cout.rdbuf(literal_console.rdbuf());
  start = std::chrono::steady_clock::now();
  calvendo::literal_write_matches(literal, elements, sequences, instances, patterns);
  t.literal = seconds_since(start);
  std::cout.rdbuf(old);
  std::size_t lines = 0;
  for (char c : fast.str()) lines += c == '\n';
  std::cout << title << ": overlap test fast " << t.fast << " s, literal " << t.literal << " s, " << t.literal / t.fast
            << " times; " << lines << " lines; "
            << (fast.str() == literal.str() && fast_console.str() == literal_console.str() ? "identical" : "DIFFERENT")
            << '\n';
  return t;
}
}  // namespace

int main(int argc, char** argv) {
  // The fixed seed gives the same proteins, motifs and pff text on each run of a build. All three
  // generators draw from this one engine in this order, so reordering the calls changes every
  // value.
  std::mt19937 random(6104);
  const std::vector<std::string> proteins = generate_proteins(random);
  const std::vector<std::string> motifs = generate_motifs(random, proteins);
  const std::string pff = generate_pff(random, proteins);

  records<s_sequence> sequences;
  long long residues = 0;
  for (std::size_t i = 0; i < proteins.size(); ++i) {
    s_sequence* s = new s_sequence;
    // The names P0, P1 and so on match those written into the pff lines and the fasta headers.
    s->name = "P" + std::to_string(i);
    for (char c : proteins[i]) s->residues.push_back(code_aa(c));
    s->length = static_cast<int>(proteins[i].size());
    s->kind = sequence_protein;
    residues += s->length;
    sequences.push_back(s);
  }
  records<s_element> elements;
  for (const std::string& m : motifs) {
    s_element* e = new s_element;
    e->name = m;
    e->motif.reset(new s_motif);
    convert_to_motif(*e->motif, m);
    elements.push_back(e);
  }
  std::cout << sequences.size() << " proteins, " << residues << " residues, " << elements.size() << " motifs\n";

  {
    // This scope ends before the pff run, so its patterns and instances do not outlive it. The
    // peak printed later still covers both runs.
    records<calvendo::s_prosite> patterns;
    calvendo::prosite_instances instances(sequences.size());
    std::ostringstream console;
    std::streambuf* old = std::cout.rdbuf(console.rdbuf());
    auto start = std::chrono::steady_clock::now();
    calvendo::prosite_from_motifs(sequences, instances, patterns, elements);
    const double fast = seconds_since(start);
    calvendo::prosite_instances literal(sequences.size());
    start = std::chrono::steady_clock::now();
    // The e-th pattern is paired with the e-th motif, which relies on prosite_from_motifs filling
    // patterns in element order.
    for (std::size_t e = 0; e < elements.size(); ++e)
      calvendo::literal_motif_instances(*elements[e]->motif, patterns[e], sequences, literal);
    const double slow = seconds_since(start);
    std::cout.rdbuf(old);
    std::size_t hits = 0;
    bool same = true;
    // Instances are compared per sequence, entry by entry, on pattern and start, so their order
    // must match as well as their content. hits counts only the fast search's instances.
    for (std::size_t i = 0; i < instances.size(); ++i) {
      hits += instances[i].size();
      same = same && instances[i].size() == literal[i].size();
      for (std::size_t h = 0; same && h < literal[i].size(); ++h)
        same = instances[i][h].prosite == literal[i][h].prosite && instances[i][h].start == literal[i][h].start;
    }
    std::cout << "patterns from motifs: " << patterns.size() << " patterns, " << hits << " instances; fast " << fast
              << " s, literal " << slow << " s, " << slow / fast << " times; " << (same ? "identical" : "DIFFERENT")
              << '\n';
    compare_tables("patterns from motifs", elements, sequences, instances, patterns);
  }
  {
    records<calvendo::s_prosite> patterns;
    calvendo::prosite_instances instances(sequences.size());
    // The pff text is read from memory, so the time printed excludes disk input.
    std::istringstream in(pff);
    auto start = std::chrono::steady_clock::now();
    calvendo::read_prosite(in, sequences, instances, patterns);
    // num_hits is the generated count, not the number read_prosite kept.
    std::cout << "pff file: " << num_hits << " hits of " << patterns.size() << " patterns read in "
              << seconds_since(start) << " s\n";
    compare_tables("pff file", elements, sequences, instances, patterns);
  }
  std::cout << "peak memory " << peak_kib() / 1024 << " MiB\n";

  if (argc > 1) {
    const std::string folder = argv[1];
    // The folder must already exist; ofstream does not create directories.
    std::ofstream fasta(folder + "/bench.fasta"), noa(folder + "/bench.noa"), tab(folder + "/bench.tab");
    for (std::size_t i = 0; i < proteins.size(); ++i) {
      fasta << ">P" << i << '\n';
      // Fasta lines wrap at 60 residues, and substr clips the last one. A 310-residue protein
      // gives five lines of 60 and one of 10.
      for (std::size_t j = 0; j < proteins[i].size(); j += 60) fasta << proteins[i].substr(j, 60) << '\n';
    }
    noa << "$SequenceElementType (class=java.lang.String)\n";
    for (const std::string& m : motifs) noa << m << " = PMOTIF\n";
    // The tab file is the same pff text the second run read.
    tab << pff;
  }
  return 0;
}

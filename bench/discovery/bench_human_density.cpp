// Motif discovery on real input files, read through the same stages as Tessorwind (FASTA,
// hierarchy, categories, expansion, trimming, size filter), then the fast search alone or against
// the literal one. Made for the human-density input of human_density.sh, where every protein is
// positive in dozens of categories; the console goes to hashing sinks, so two searches are
// compared by hash. Run one input per process: the peak memory is the process's.
//
// bench_human_density FASTA CATEGORIES OBO [literal]
#include <sys/resource.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/support/hashing_buffer.h"
#include "bench/support/search_timing.h"
#include "common/records.h"
#include "discovery/calculations.h"
#include "discovery/literal_search.h"
#include "discovery/open_FASTA.h"
#include "ontology/filter_categories.h"
#include "ontology/open_hierarchy.h"
#include "ontology/process_associations.h"
#include "ontology/read_categories.h"
#include "ontology/records.h"
#include "ontology/trim_neg_gstd.h"
using tessorwind::s_protein;

namespace {

double cpu_seconds() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

void report(const char* name, const search_timing& t) {
  std::cout << "  " << name << " " << t.seconds << " s, " << t.tests << " tests (" << 1e9 * t.seconds / t.tests
            << " ns a test), " << t.console_bytes << " console bytes, " << t.kept << " kept, " << t.reported
            << " reported" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: bench_human_density FASTA CATEGORIES OBO [literal]\n";
    return 2;
  }
  const bool literal_too = argc > 4 && std::string(argv[4]) == "literal";

  records<s_protein> proteins;
  records<s_term> terms;
  records<s_category> categories;
  hashing_buffer sink;
  std::streambuf* console = std::cout.rdbuf(&sink);
  const bool read = open_FASTA(argv[1], proteins, error_form::plain) &&
                    open_hierarchy("", argv[3], terms, error_form::plain) &&
                    open_categories(argv[2], proteins, categories, error_form::plain);
  if (read) {
    expand_categories(proteins, categories, terms);
    trim_negative_gstd(proteins, categories);
    filter_categories(proteins, static_cast<int>(categories.size()), 10);
  }
  std::cout.rdbuf(console);
  if (!read) {
    std::cerr << "the inputs cannot be read\n";
    return 2;
  }
  const int num_categories = static_cast<int>(categories.size());
  std::size_t seeds = 0, seed_categories = 0;
  for (const s_protein* p : proteins)
    if (p->num_direct > 0) {
      ++seeds;
      for (int c = 0; c < num_categories; ++c) seed_categories += p->membership[c] > 0;
    }
  std::cout << proteins.size() << " proteins, " << num_categories << " categories, " << seeds << " seeds in "
            << static_cast<double>(seed_categories) / seeds << " categories each; inputs read in "
            << cpu_seconds() << " s cpu" << std::endl;

  const search_timing fast =
      measure_search(tessorwind::find_enriched_motifs, proteins, num_categories, tessorwind::search_settings{});
  report("fast", fast);
  bool same = true;
  if (literal_too) {
    const search_timing direct =
        measure_search(literal::find_enriched_motifs, proteins, num_categories, tessorwind::search_settings{});
    report("literal", direct);
    same = fast.same_outputs(direct);
    std::cout << "  ratio " << direct.seconds / fast.seconds << "; outputs " << (same ? "identical" : "DIFFERENT")
              << std::endl;
  }
  std::cout << "cpu " << cpu_seconds() << " s, peak resident memory " << peak_mb() << " MB" << std::endl;
  return same ? 0 : 1;
}

/*
 * Builds Tessorwind's option table over a parameter struct, parses a joined command line against
 * it, checks that the required files and the term hierarchy request are present, and caps -mininf
 * at -window. The same table, bound to a throwaway struct, yields the usage text in the order of
 * lcl_usage_order. print_inferred_cmdline echoes the filled struct and seeds std::srand when
 * -srand is nonzero, so it must run after get_command_line_parameters has succeeded.
 */
#include "discovery/command_line.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/frame.h"
#include "discovery/calculations.h"
#include "ontology/open_hierarchy.h"

namespace tessorwind {

namespace {
// Default-constructed search settings supply the -window, -mininf and -q defaults, so the option
// table and the search share one source for them.
constexpr search_settings defaults{};

// Tessorwind's interface, in the order in which the words are tried.
std::vector<option_row> option_table(tessorwind_parameters& p) {
  // clang-format off
  return {
      {"-fasta ", &p.fasta, {}, {},
       {"-fasta: The FASTA input file containing the protein sequences for the template", "  set."},
       {"  NOTE: Maximum number of sequences: 100000", "        Maximum sequence length: 30000"}},
      {"-cat ", &p.cat, {}, {},
       {"-cat: A tab delimited file in which each line contains the name of a protein",
        "  followed by the name of the category to which it belongs."},
       {"  NOTE: Maximum number of categories: 100000"}},
      {"-sql ", &p.sql, {}, {}, {"-sql: The folder that contains the MySQL tables for term hierarchy."}},
      {"-obo ", &p.obo, {}, {}, {"-obo: The OBO file for term hierarchy."}},
      {"-blast ", &p.blast, {}, {}, {"-blast: The blast output file, created using option -m 9."}},
      {"-minsize ", &p.minsize, 10, {}, {"-minsize: The minimum size of a category to be considered."}},
      {"-window ", &p.window, defaults.window, {2, max_window},
       {"-window: The window size for scanning the query sequences."}, {"  NOTE: Maximum: 8", "        Minimum: 2"}},
      // Also at most the effective -window, which get_command_line_parameters applies.
      {"-mininf ", &p.mininf, defaults.mininf, {2, std::nullopt},
       {"-mininf: The minimum number of informative residues per motif."},
       {"  NOTE: Maximum: -window", "        Minimum: 2"}},
      {"-q ", &p.q, defaults.q_cutoff, {0, 1}, {"-q: The Q-value cutoff for motifs."},
       {"  NOTE: Minimum: 0", "        Maximum: 1"}},
      {"-srand ", &p.srand, 0, {}},     // not in the usage text
      {"-ndecoy ", &p.ndecoy, 1000, {}},  // not in the usage text; echoed only
      {"-only ", &p.only, {}, {}, {"-only: Find the motifs only for this category"}},
      {"-out ", &p.out, {}, {}, {"-out: The output file name."}},
  };
  // clang-format on
}

// The usage text gives -only right after -cat.
// clang-format off
const std::vector<std::string> lcl_usage_order = {"-fasta ",   "-cat ",    "-only ",   "-sql ", "-obo ", "-blast ",
                                                   "-minsize ", "-window ", "-mininf ", "-q ",   "-out "};
// clang-format on
}  // namespace

// Returns 1 only when scanning succeeds, -fasta, -cat and -out are all given, and the hierarchy
// request passes. -blast, -sql, -obo and -only may still be empty here.
int get_command_line_parameters(const std::string& line, tessorwind_parameters& p) {
  // The rows hold pointers into p, so scanning writes the parsed values straight into p.
  if (!scan_options(line, option_table(p))) return 0;
  if (p.fasta.empty() || p.cat.empty() || p.out.empty()) {
    std::cout << "ERROR: The I/O file list is incomplete." << '\n';
    return 0;
  }
  // A failed hierarchy check ends parsing with 0, just as a scan failure does.
  if (!check_hierarchy_request(p.sql, p.obo)) return 0;
  // The -mininf row has no upper limit, so it is capped here once -window is final. For example,
  // -window 3 with -mininf 5 leaves mininf at 3.
  if (p.mininf > p.window) p.mininf = p.window;
  return 1;
}

// The table is bound to a local struct only so that its help lines can be printed.
void command_line_error_message() {
  tessorwind_parameters unused;
  print_usage(usage_blocks(option_table(unused), lcl_usage_order));
}

// Collects one line per setting and prints them together through print_inferred. The sql, obo and
// only lines appear only when those options were set.
void print_inferred_cmdline(const tessorwind_parameters& p) {
  std::vector<std::string> lines;
  lines.push_back("FASTA input file: " + p.fasta);
  lines.push_back("Category input file: " + p.cat + (p.only.empty() ? "" : " (only " + p.only + ")"));
  if (!p.sql.empty()) lines.push_back("GO MySQL input folder: " + p.sql);
  if (!p.obo.empty()) lines.push_back("OBO input file: " + p.obo);
  lines.push_back("BLAST intput file: " + p.blast);
  lines.push_back("Mininum category size: " + std::to_string(p.minsize));
  lines.push_back("Scanning window size: " + std::to_string(p.window));
  lines.push_back("Minimum number of informative residues per motif: " + std::to_string(p.mininf));
  lines.push_back("Q-value cutoff for motifs: " + format_double(p.q));
  lines.push_back("Output file: " + p.out);
  lines.push_back("Number of decoy motifs for assessing significance (OBSOLETE): " + std::to_string(p.ndecoy));
  // When -srand is 0, seed stays 0 and std::srand is not called.
  unsigned seed = 0;
  if (p.srand == 0) {
    lines.push_back("srand (OBSOLETE): will not be used.");
  } else {
    // A negative -srand takes the current time as its value, so the echo shows the seed that is
    // actually used. A positive value is used as given and converted to unsigned.
    long long value = p.srand < 0 ? static_cast<long long>(std::time(nullptr)) : p.srand;
    seed = static_cast<unsigned>(value);
    lines.push_back("srand (OBSOLETE): " + std::to_string(value));
  }
  print_inferred(lines);
  // Seeding comes after the echo is printed and uses the same value that the echo shows.
  if (p.srand != 0) std::srand(seed);
}

}  // namespace tessorwind

/*
 * Describes Calvendo's options once, as a table binding each option word to a field of
 * calvendo_parameters. The same table is used both to scan the command line and to print the usage
 * text. get_command_line_parameters accepts the line only when the scan succeeds and -fasta, -noa
 * and -out have values; -prosite may stay empty.
 */
#include "prosite_compare/command_line.h"

#include <vector>

#include "common/command_line.h"
#include "common/frame.h"

namespace calvendo {

namespace {
// Calvendo's interface, in the order in which the words are tried.
std::vector<option_row> option_table(calvendo_parameters& p) {
  // clang-format off
  return {
      {"-fasta ", &p.fasta, {}, {},
       {"-fasta: A FASTA file that contains a set of protein sequences based on which",
        "  the profiles of protein motifs will be determined."},
       {"  NOTE: Maximum number of proteins: 100000", "        Maximum sequence length: 100000"}},
      {"-noa ", &p.noa, {}, {},
       {"-noa: The NOA file that contains regular expressions (i.e. sequence motifs)",
        "  and their types. Only expression of the type PMOTIF will be considered."},
       {"  NOTE: Maximum number of motifs: 100000"}},
      {"-prosite ", &p.prosite, {}, {},
       {"-prosite: A tab-delimited file containing instances of prosite patterns in",
        "  the proteins. The file should be created using ps_scan from prosite with", "  output format 'pff'."},
       {"  NOTE: Maximum number of instances per protein: 1000"}},
      {"-out ", &p.out, {}, {}, {"-out: The general name for output files."}},
  };
  // clang-format on
}
}  // namespace

int get_command_line_parameters(const std::string& line, calvendo_parameters& p) {
  if (!scan_options(line, option_table(p))) return 0;
  if (p.fasta.empty() || p.noa.empty() || p.out.empty()) return 0;
  return 1;
}

void command_line_error_message() {
  // The table needs fields to bind to even when only its text is printed, so a throwaway instance
  // supplies them.
  calvendo_parameters unused;
  print_usage(usage_blocks(option_table(unused)));
}

}  // namespace calvendo

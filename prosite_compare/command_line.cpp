#include "prosite_compare/command_line.h"

#include <vector>

#include "common/command_line.h"
#include "common/frame.h"

int get_command_line_parameters(const std::string& line, calvendo_parameters& p) {
  p = calvendo_parameters();
  const std::vector<option_spec> table = {
      {"-fasta ", option_type::text, &p.fasta},
      {"-noa ", option_type::text, &p.noa},
      {"-prosite ", option_type::text, &p.prosite},
      {"-out ", option_type::text, &p.out},
  };
  if (!scan_options(line, table)) return 0;
  if (p.fasta.empty() || p.noa.empty() || p.out.empty()) return 0;
  return 1;
}

void command_line_error_message() {
  print_usage({
      {"-fasta: A FASTA file that contains a set of protein sequences based on which",
       "  the profiles of protein motifs will be determined.", "  TYPE: string",
       "  NOTE: Maximum number of proteins: 100000", "        Maximum sequence length: 100000"},
      {"-noa: The NOA file that contains regular expressions (i.e. sequence motifs)",
       "  and their types. Only expression of the type PMOTIF will be considered.", "  TYPE: string",
       "  NOTE: Maximum number of motifs: 100000"},
      {"-prosite: A tab-delimited file containing instances of prosite patterns in",
       "  the proteins. The file should be created using ps_scan from prosite with", "  output format 'pff'.",
       "  TYPE: string", "  NOTE: Maximum number of instances per protein: 1000"},
      {"-out: The general name for output files.", "  TYPE: string"},
  });
}

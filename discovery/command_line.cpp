#include "discovery/command_line.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/frame.h"

int get_command_line_parameters(const std::string& line, tessorwind_parameters& p) {
  p = tessorwind_parameters();
  const std::vector<option_spec> table = {
      {"-fasta ", option_type::text, &p.fasta},      {"-cat ", option_type::text, &p.cat},
      {"-sql ", option_type::text, &p.sql},          {"-obo ", option_type::text, &p.obo},
      {"-blast ", option_type::text, &p.blast},      {"-minsize ", option_type::integer, &p.minsize},
      {"-window ", option_type::integer, &p.window}, {"-mininf ", option_type::integer, &p.mininf},
      {"-q ", option_type::real, &p.q},              {"-srand ", option_type::integer, &p.srand},
      {"-ndecoy ", option_type::integer, &p.ndecoy}, {"-only ", option_type::text, &p.only},
      {"-out ", option_type::text, &p.out},
  };
  if (!scan_options(line, table)) return 0;
  if (p.fasta.empty() || p.cat.empty() || p.out.empty()) {
    std::cout << "ERROR: The I/O file list is incomplete." << '\n';
    return 0;
  }
  if (!p.sql.empty() && !p.obo.empty()) {
    std::cout << "ERROR: Both SQL folder and OBO file are requested. Please select only one of the two options."
              << '\n';
    return 0;
  }
  if (p.q < 0) p.q = 0;
  if (p.q > 1) p.q = 1;
  if (p.window < 2)
    p.window = 2;
  else if (p.window > 8)
    p.window = 8;
  if (p.mininf < 2) p.mininf = 2;
  if (p.mininf > p.window) p.mininf = p.window;
  return 1;
}

void command_line_error_message() {
  print_usage({
      {"-fasta: The FASTA input file containing the protein sequences for the template", "  set.",
       "  TYPE: string", "  NOTE: Maximum number of sequences: 100000", "        Maximum sequence length: 30000"},
      {"-cat: A tab delimited file in which each line contains the name of a protein",
       "  followed by the name of the category to which it belongs.", "  TYPE: string",
       "  NOTE: Maximum number of categories: 100000"},
      {"-only: Find the motifs only for this category", "  TYPE: string"},
      {"-sql: The folder that contains the MySQL tables for term hierarchy.", "  TYPE: string"},
      {"-obo: The OBO file for term hierarchy.", "  TYPE: string"},
      {"-blast: The blast output file, created using option -m 9.", "  TYPE: string"},
      {"-minsize: The minimum size of a category to be considered.", "  TYPE: integer", "  NOTE: DEFAULT: 10"},
      {"-window: The window size for scanning the query sequences.", "  TYPE: integer", "  NOTE: Maximum: 8",
       "        Minimum: 2", "        DEFAULT: 6"},
      {"-mininf: The minimum number of informative residues per motif.", "  TYPE: integer",
       "  NOTE: Maximum: -window", "        Minimum: 2", "        DEFAULT: 4"},
      {"-q: The Q-value cutoff for motifs.", "  TYPE: double", "  NOTE: Minimum: 0", "        Maximum: 1",
       "        DEFAULT: 0.01"},
      {"-out: The output file name.", "  TYPE: string"},
  });
}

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
  unsigned seed = 0;
  if (p.srand == 0) {
    lines.push_back("srand (OBSOLETE): will not be used.");
  } else {
    long long value = p.srand < 0 ? static_cast<long long>(std::time(nullptr)) : p.srand;
    seed = static_cast<unsigned>(value);
    lines.push_back("srand (OBSOLETE): " + std::to_string(value));
  }
  print_inferred(lines);
  if (p.srand != 0) std::srand(seed);
}

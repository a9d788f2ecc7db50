#include "scanner/command_line.h"

#include <vector>

#include "common/command_line.h"
#include "common/frame.h"
#include "common/records.h"
#include "sequence/read_fasta.h"

int get_command_line_parameters(const std::string& line, brastowel_parameters& p) {
  p = brastowel_parameters();
  const std::vector<option_spec> table = {
      {"-protein ", option_type::text, &p.protein}, {"-5utr ", option_type::text, &p.utr5},
      {"-3utr ", option_type::text, &p.utr3},       {"-noa ", option_type::text, &p.noa},
      {"-out ", option_type::text, &p.out},
  };
  if (!scan_options(line, table)) return 0;
  if (p.protein.empty() && p.utr5.empty() && p.utr3.empty()) return 0;
  if (p.noa.empty() || p.out.empty()) return 0;
  return 1;
}

void command_line_error_message() {
  print_usage({
      {"-protein: A FASTA file that contains a set of protein sequences based on which",
       "  the profiles of protein motifs will be determined.", "  TYPE: string"},
      {"-5utr: A FASTA file that contains a set of nucleotide sequences based on which",
       "  the profiles of 5' UTR motifs will be determined.", "  TYPE: string"},
      {"-3utr: A FASTA file that contains a set of nucleotide sequences based on which",
       "  the profiles of 3' UTR motifs will be determined.", "  TYPE: string"},
      {"-noa: The NOA file that contains regular expressions (i.e. sequence motifs)", "  and their types.",
       "  TYPE: string"},
      {"-out: The output SE file.", "  TYPE: string"},
      {"NOTE: Maximum number of sequences, including DNA, reverse complements, RNA,",
       "  protein: " + std::to_string(max_records),
       "NOTE: Maximum sequence length: " + std::to_string(brastowel_residue_limit)},
  });
}

/*
 * Defines Brastowel's option table once and uses it both to scan the joined command line into
 * brastowel_parameters and to build the usage text. Each row binds an option word, with its
 * trailing space, to one string field of the parameters.
 */
#include "scanner/command_line.h"

#include <vector>

#include "common/command_line.h"
#include "common/frame.h"
#include "common/records.h"
#include "sequence/read_fasta.h"

namespace brastowel {

namespace {
// Brastowel's interface, in the order in which the words are tried.
std::vector<option_row> option_table(brastowel_parameters& p) {
  // clang-format off
  return {
      {"-protein ", &p.protein, {}, {},
       {"-protein: A FASTA file that contains a set of protein sequences based on which",
        "  the profiles of protein motifs will be determined."}},
      {"-5utr ", &p.utr5, {}, {},
       {"-5utr: A FASTA file that contains a set of nucleotide sequences based on which",
        "  the profiles of 5' UTR motifs will be determined."}},
      {"-3utr ", &p.utr3, {}, {},
       {"-3utr: A FASTA file that contains a set of nucleotide sequences based on which",
        "  the profiles of 3' UTR motifs will be determined."}},
      {"-noa ", &p.noa, {}, {},
       {"-noa: The NOA file that contains regular expressions (i.e. sequence motifs)", "  and their types."}},
      {"-out ", &p.out, {}, {}, {"-out: The output SE file."}},
  };
  // clang-format on
}
}  // namespace

int get_command_line_parameters(const std::string& line, brastowel_parameters& p) {
  // Any scanning failure yields 0.
  if (!scan_options(line, option_table(p))) return 0;
  // At least one of the three FASTA options must be given.
  if (p.protein.empty() && p.utr5.empty() && p.utr3.empty()) return 0;
  if (p.noa.empty() || p.out.empty()) return 0;
  return 1;
}

void command_line_error_message() {
  // The table binds fields of a parameter object, so a throwaway one is built here only to obtain
  // the help lines.
  brastowel_parameters unused;
  std::vector<std::vector<std::string>> blocks = usage_blocks(option_table(unused));
  // Appended after the option blocks, showing the record limit and the per-sequence residue limit.
  blocks.push_back({"NOTE: Maximum number of sequences, including DNA, reverse complements, RNA,",
                    "  protein: " + std::to_string(max_records),
                    "NOTE: Maximum sequence length: " + std::to_string(brastowel_residue_limit)});
  print_usage(blocks);
}

}  // namespace brastowel

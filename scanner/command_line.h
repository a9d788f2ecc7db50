// Brastowel's options: table, required options and usage text.
#pragma once

#include <string>

namespace brastowel {

struct brastowel_parameters {
  std::string protein, utr5, utr3, noa, out;
};

// 1 when the joined line scans, names at least one FASTA file, a NOA file and an output name.
int get_command_line_parameters(const std::string& line, brastowel_parameters& p);
void command_line_error_message();

}  // namespace brastowel

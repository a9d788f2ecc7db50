// Calvendo's options: table, required values and usage text.
#pragma once

#include <string>

namespace calvendo {

struct calvendo_parameters {
  std::string fasta, noa, prosite, out;  // prosite empty: patterns come from the motifs
};

// 1 when the joined line scans and -fasta, -noa and -out have values, 0 otherwise.
int get_command_line_parameters(const std::string& line, calvendo_parameters& p);
void command_line_error_message();

}  // namespace calvendo

// Tessorwind's options: table, checks and clamps, usage text and echo.
#pragma once

#include <string>

namespace tessorwind {

// The effective options; their defaults and clamps are rows of the option table.
struct tessorwind_parameters {
  std::string fasta, cat, sql, obo, blast;
  int minsize = 0;
  int window = 0;
  int mininf = 0;
  double q = 0;
  int srand = 0;
  int ndecoy = 0;
  std::string only, out;
};

// 1 when the joined line is usable (defaults and clamps applied), 0 otherwise.
int get_command_line_parameters(const std::string& line, tessorwind_parameters& p);
void command_line_error_message();
// Prints the echo and seeds the pseudo-random generator unless -srand is 0.
void print_inferred_cmdline(const tessorwind_parameters& p);

}  // namespace tessorwind

// Lumiquex's options: table, checks and clamps, usage text and echo.
#pragma once

#include <string>

namespace lumiquex {

// The effective options; their defaults and clamps are rows of the option table.
struct lumiquex_parameters {
  std::string se, cat, sql, obo, blast, classifier;
  double q = 0;
  double ppv = 0;
  std::string only, out;
};

// 1 when the joined line is usable (defaults and clamps applied), 0 otherwise.
int get_command_line_parameters(const std::string& line, lumiquex_parameters& p);
void command_line_error_message();
void print_inferred_cmdline(const lumiquex_parameters& p);

}  // namespace lumiquex

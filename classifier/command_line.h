// Lumiquex's options: table, checks and clamps, usage text and echo.
#pragma once

#include <string>

struct lumiquex_parameters {
  std::string se, cat, sql, obo, blast, classifier;
  double q = 0.5;
  double ppv = 0.5;
  std::string only, out;
};

// 1 when the joined line is usable (defaults and clamps applied), 0 otherwise.
int get_command_line_parameters(const std::string& line, lumiquex_parameters& p);
void command_line_error_message();
void print_inferred_cmdline(const lumiquex_parameters& p);

// Command-line scanning shared by the four programs: the joined line, the token rules and a
// declarative option table per program.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// All arguments after the program name, each followed by one blank.
std::string join_arguments(int argc, char** argv);

// The option word of table at the start of text (trailing blank included); -1 when none.
int get_option(const std::string& line, std::size_t pos, const std::vector<std::string>& words, int& length);

// The value rule: quoted up to the next quote, else up to the next blank. Returns the index
// (relative to pos) of the closing quote or blank, or the length of the rest.
std::size_t get_string(const std::string& line, std::size_t pos, std::string& out);
// Skips leading blanks, then the value rule; consumed counts both.
void get_file_name(const std::string& line, std::size_t pos, std::string& out, std::size_t& consumed);
// The number rule: the value text converted as strtol (clamped to int) or strtod read it.
int get_integer(const std::string& line, std::size_t pos, int& value, std::size_t& consumed);
void get_double(const std::string& line, std::size_t pos, double& value, std::size_t& consumed);

// Where a row's value goes; the alternative held is the option's type: text, integer or double.
using option_target = std::variant<std::string*, int*, double*>;

// Bounds of a number option, applied after the scan: a value below lowest becomes lowest, then
// one above highest becomes highest. An empty bound does not apply.
struct option_clamp {
  std::optional<double> lowest, highest;
};

// One option of a program: its word, typed target, default, clamp and usage block.
struct option_row {
  const char* word;  // e.g. "-fasta ", trailing blank included
  option_target target;
  double preset = 0;        // a number option's value when it is not given; text options start empty
  option_clamp clamp = {};  // number options only
  std::vector<std::string> description = {};  // usage lines before the TYPE line; none: not in the usage text
  std::vector<std::string> notes = {};        // usage lines after it; a number's DEFAULT note follows them
};

// Sets every target to its default, walks the joined line over the table and clamps the numbers.
// False on an unknown word, a stray token or a number read as NaN.
bool scan_options(const std::string& line, const std::vector<option_row>& table);

// The usage blocks of the rows that have a description, in the order of the given words (the
// table's order when none are given): description, "  TYPE: ..." and notes, a number option's
// notes ending with its DEFAULT.
std::vector<std::vector<std::string>> usage_blocks(const std::vector<option_row>& table,
                                                   const std::vector<std::string>& order = {});

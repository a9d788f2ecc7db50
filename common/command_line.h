// Command-line scanning shared by the four programs: the joined line, the token rules and a
// declarative option table per program.
#pragma once

#include <string>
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

enum class option_type { text, integer, real };

struct option_spec {
  const char* word;  // e.g. "-fasta ", trailing blank included
  option_type type;
  void* target;      // std::string*, int* or double* by type
};

// Walks the joined line over the table; false on an unknown word or a stray token.
// Targets keep the values they had for options that do not appear.
bool scan_options(const std::string& line, const std::vector<option_spec>& table);

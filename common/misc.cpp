/*
 * Splits delimited lines into fields, takes the name from a FASTA header line and computes integer
 * powers of two.
 */
#include "common/misc.h"

bool is_delimiter(char c, const char* set, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (set[i] == c) return true;
  return false;
}

bool extract_element(const std::string& line, int n, std::string& field, const std::string& delimiters) {
  std::size_t pos = 0;
  int passed = 0;
  while (passed < n && pos < line.size()) {
    if (is_delimiter(line[pos], delimiters.data(), delimiters.size())) ++passed;
    ++pos;
  }
  // Fields start after exactly n delimiters. In "a,b," field 2 would start at the end, so it
  // counts as absent. In "a,,b" field 1 is present but empty.
  if (passed < n || pos >= line.size()) return false;
  std::size_t end = pos;
  while (end < line.size() && !is_delimiter(line[end], delimiters.data(), delimiters.size())) ++end;
  field.assign(line, pos, end - pos);
  return true;
}

std::string header_name(const std::string& line) {
  // The search starts at 1 to skip '>'. Given ">abc def", it returns "abc"; with no delimiter, it
  // returns the rest of the line.
  const std::size_t end = line.find_first_of(" |,;", 1);
  return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

int pow2(int n) {
  int result = 1;
  // An n of zero or less gives 1.
  for (int i = 0; i < n; ++i) result *= 2;
  return result;
}

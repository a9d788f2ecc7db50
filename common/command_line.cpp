/*
 * Turns the program arguments into one blank-separated line and scans it against a table of option
 * rows. scan_options first resets every target to its default. It then walks the line: a "-" must
 * start one of the table words, and the word's value is read by the rule for its type. Any other
 * non-blank character fails the scan. After the walk, a double read as NaN fails and every number
 * is clamped. usage_blocks builds the help text from the same rows.
 */
#include "common/command_line.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "common/frame.h"

std::string join_arguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    line += argv[i];
    // The trailing blank lets the last argument match an option word that ends in a blank, and it
    // ends the last unquoted value.
    line += ' ';
  }
  return line;
}

int get_option(const std::string& line, std::size_t pos, const std::vector<std::string>& words, int& length) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The first word in table order that matches wins.
    if (line.compare(pos, words[i].size(), words[i]) == 0) {
      length = static_cast<int>(words[i].size());
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::size_t get_string(const std::string& line, std::size_t pos, std::string& out) {
  std::size_t rest = line.size() - pos;
  // For a quoted value the quotes are left out. For example, with the text "a b" x at pos 0, out
  // is a b and 4 is returned, the closing quote's offset. An unclosed quote takes the rest of the
  // line.
  if (rest > 0 && line[pos] == '"') {
    std::size_t close = line.find('"', pos + 1);
    if (close == std::string::npos) {
      out = line.substr(pos + 1);
      return rest;
    }
    out = line.substr(pos + 1, close - pos - 1);
    return close - pos;
  }
  // The returned offset points at the blank itself, which the caller steps over.
  std::size_t blank = line.find(' ', pos);
  if (blank == std::string::npos) {
    out = line.substr(pos);
    return rest;
  }
  out = line.substr(pos, blank - pos);
  return blank - pos;
}

void get_file_name(const std::string& line, std::size_t pos, std::string& out, std::size_t& consumed) {
  std::size_t b = 0;
  while (pos + b < line.size() && line[pos + b] == ' ') ++b;
  consumed = b + get_string(line, pos + b, out);
}

int get_integer(const std::string& line, std::size_t pos, int& value, std::size_t& consumed) {
  std::string text;
  get_file_name(line, pos, text, consumed);
  errno = 0;
  long v = std::strtol(text.c_str(), nullptr, 10);
  // Out-of-range values are clamped to int. For example, 99999999999 gives INT_MAX. Text with no
  // leading number gives 0, as strtol does.
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  value = static_cast<int>(v);
  return value;
}

void get_double(const std::string& line, std::size_t pos, double& value, std::size_t& consumed) {
  std::string text;
  get_file_name(line, pos, text, consumed);
  // strtod also accepts text such as "nan", which scan_options rejects afterwards.
  value = std::strtod(text.c_str(), nullptr);
}

namespace {
void set_default(const option_row& row) {
  // Text options have no preset and simply start empty.
  if (auto text = std::get_if<std::string*>(&row.target)) (*text)->clear();
  // The preset is truncated toward zero for integer options.
  if (auto integer = std::get_if<int*>(&row.target)) **integer = static_cast<int>(row.preset);
  if (auto real = std::get_if<double*>(&row.target)) **real = row.preset;
}

// Exact for an int too: the result is the value itself or one of the bounds.
double clamped(double value, const option_clamp& clamp) {
  // lowest is applied before highest, so a value ends at highest when lowest is above highest.
  if (clamp.lowest && value < *clamp.lowest) value = *clamp.lowest;
  if (clamp.highest && value > *clamp.highest) value = *clamp.highest;
  return value;
}

void apply_clamp(const option_row& row) {
  if (auto integer = std::get_if<int*>(&row.target)) **integer = static_cast<int>(clamped(**integer, row.clamp));
  if (auto real = std::get_if<double*>(&row.target)) **real = clamped(**real, row.clamp);
}

std::vector<std::string> usage_block(const option_row& row) {
  // These names follow the variant's alternative order: string, then int, then double.
  static const char* const type_names[] = {"string", "integer", "double"};
  std::vector<std::string> block = row.description;
  block.push_back(std::string("  TYPE: ") + type_names[row.target.index()]);
  block.insert(block.end(), row.notes.begin(), row.notes.end());
  if (std::holds_alternative<std::string*>(row.target)) return block;
  const std::string value = std::holds_alternative<int*>(row.target) ? std::to_string(static_cast<int>(row.preset))
                                                                       : format_double(row.preset);
  // Without notes, the DEFAULT line carries the NOTE label itself. Otherwise it is indented under
  // the notes.
  block.push_back((row.notes.empty() ? "  NOTE: DEFAULT: " : "        DEFAULT: ") + value);
  return block;
}
}  // namespace

bool scan_options(const std::string& line, const std::vector<option_row>& table) {
  std::vector<std::string> words;
  words.reserve(table.size());
  for (const option_row& row : table) {
    words.emplace_back(row.word);
    // Every target is reset before scanning, so an option given twice keeps its later value.
    set_default(row);
  }

  std::size_t p = 0;
  const std::size_t length = line.size();
  while (p < length) {
    if (line[p] == '-') {
      int word_length = 0;
      int index = get_option(line, p, words, word_length);
      // A "-" that starts no known word, such as a stray "-5", fails the scan.
      if (index < 0) return false;
      p += static_cast<std::size_t>(word_length);
      std::size_t consumed = 0;
      const option_target& target = table[static_cast<std::size_t>(index)].target;
      if (auto text = std::get_if<std::string*>(&target)) get_file_name(line, p, **text, consumed);
      if (auto integer = std::get_if<int*>(&target)) get_integer(line, p, **integer, consumed);
      if (auto real = std::get_if<double*>(&target)) get_double(line, p, **real, consumed);
      // For example, with "-n 5 " and the word "-n ", p moves to 3, one character is consumed to
      // reach the blank at 4, and the ++p below steps past it.
      p += consumed;
    } else if (line[p] != ' ') {
      return false;
    }
    ++p;
  }
  for (const option_row& row : table) {
    // No bound holds NaN, so a value read as NaN is refused as an unreadable command line is.
    if (auto real = std::get_if<double*>(&row.target); real && std::isnan(**real)) return false;
    // The NaN check runs first because a NaN would pass through the clamp unchanged.
    apply_clamp(row);
  }
  return true;
}

std::vector<std::vector<std::string>> usage_blocks(const std::vector<option_row>& table,
                                                   const std::vector<std::string>& order) {
  std::vector<const option_row*> rows;
  if (order.empty()) {
    for (const option_row& row : table) rows.push_back(&row);
  } else {
    // Rows whose word is not in order are left out, and a word repeated in order repeats its
    // block.
    for (const std::string& word : order)
      for (const option_row& row : table)
        if (word == row.word) rows.push_back(&row);
  }
  std::vector<std::vector<std::string>> blocks;
  for (const option_row* row : rows)
    if (!row->description.empty()) blocks.push_back(usage_block(*row));
  return blocks;
}

#include "common/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::string join_arguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    line += argv[i];
    line += ' ';
  }
  return line;
}

int get_option(const std::string& line, std::size_t pos, const std::vector<std::string>& words, int& length) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (line.compare(pos, words[i].size(), words[i]) == 0) {
      length = static_cast<int>(words[i].size());
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::size_t get_string(const std::string& line, std::size_t pos, std::string& out) {
  std::size_t rest = line.size() - pos;
  if (rest > 0 && line[pos] == '"') {
    std::size_t close = line.find('"', pos + 1);
    if (close == std::string::npos) {
      out = line.substr(pos + 1);
      return rest;
    }
    out = line.substr(pos + 1, close - pos - 1);
    return close - pos;
  }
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
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  value = static_cast<int>(v);
  return value;
}

void get_double(const std::string& line, std::size_t pos, double& value, std::size_t& consumed) {
  std::string text;
  get_file_name(line, pos, text, consumed);
  value = std::strtod(text.c_str(), nullptr);
}

bool scan_options(const std::string& line, const std::vector<option_spec>& table) {
  std::vector<std::string> words;
  words.reserve(table.size());
  for (const option_spec& o : table) words.emplace_back(o.word);

  std::size_t p = 0;
  const std::size_t length = line.size();
  while (p < length) {
    if (line[p] == '-') {
      int word_length = 0;
      int index = get_option(line, p, words, word_length);
      if (index < 0) return false;
      p += static_cast<std::size_t>(word_length);
      std::size_t consumed = 0;
      const option_spec& o = table[static_cast<std::size_t>(index)];
      switch (o.type) {
        case option_type::text:
          get_file_name(line, p, *static_cast<std::string*>(o.target), consumed);
          break;
        case option_type::integer:
          get_integer(line, p, *static_cast<int*>(o.target), consumed);
          break;
        case option_type::real:
          get_double(line, p, *static_cast<double*>(o.target), consumed);
          break;
      }
      p += consumed;
    } else if (line[p] != ' ') {
      return false;
    }
    ++p;
  }
  return true;
}

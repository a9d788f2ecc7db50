// Lookups by name, field extraction and the motif window match shared by all programs.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Bit set of one sequence or motif position; only bits 0 to 19 are used.
using residue_mask = std::uint32_t;

// Index of the first record whose name equals name, or the count when none does.
template <class R>
int find_by_name(const std::string& name, const std::vector<R*>& records) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i]->name == name) return static_cast<int>(i);
  return static_cast<int>(records.size());
}

// Hashed form of the same lookup for readers that look up once per line: add records in array
// order and find() answers what the linear scan answers.
class name_index {
 public:
  void add(const std::string& name, int index) { first_.emplace(name, index); }
  int find(const std::string& name, int count) const {
    auto it = first_.find(name);
    return it == first_.end() ? count : it->second;
  }

 private:
  std::unordered_map<std::string, int> first_;
};

bool is_delimiter(char c, const char* set, std::size_t length);
// Field n (from 0) of line split at every character of delimiters; false when it is absent.
bool extract_element(const std::string& line, int n, std::string& field, const std::string& delimiters);

// The name on a FASTA header line: the text after '>' up to the first blank, '|', ',' or ';'.
std::string header_name(const std::string& line);

int pow2(int n);

// 1 when every residue of the window is a subset of the motif mask at its position.
inline int compare_sequence(const residue_mask* motif, const residue_mask* residues, int m) {
  for (int j = 0; j < m; ++j)
    if ((residues[j] & motif[j]) != residues[j]) return 0;
  return 1;
}

/*
 * Reads ps_scan hit lines into per-protein hit lists and creates one s_prosite record per distinct
 * pattern name met in the stream. Proteins are looked up by name in an index built from the
 * sequence array. Pattern names are looked up in a second index that covers only the records this
 * call creates, so a name already in the patterns array gets a fresh record. Positions are read as
 * counted from 1 and stored counted from 0.
 */
#include "prosite_compare/read_prosite.h"

#include <climits>
#include <iostream>

#include "common/misc.h"
#include "common/open_read.h"

namespace calvendo {

namespace {
bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Up to four white-space separated fields of line; returns how many were found.
int split_fields(const std::string& line, std::string fields[4]) {
  int found = 0;
  std::size_t i = 0;
  // Stops after four fields, so any later text on the line is never split.
  while (found < 4) {
    while (i < line.size() && is_white(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t begin = i;
    while (i < line.size() && !is_white(line[i])) ++i;
    fields[found++] = line.substr(begin, i - begin);
  }
  return found;
}

// An optional sign and digits. The position is stored minus 1, so the smallest int is refused
// along with everything outside the range of int.
bool parse_position(const std::string& text, int& value) {
  // Skips a leading sign; a lone sign or an empty field then fails the next test.
  std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  if (i == text.size()) return false;
  const bool negative = text[0] == '-';
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked after every digit, so v never passes INT_MAX + 10 and the long long cannot overflow;
    // "2147483648" is refused.
    if (v > static_cast<long long>(INT_MAX)) return false;
  }
  // The magnitude is at most INT_MAX, so the result is at least -INT_MAX and the later minus 1
  // stays in range.
  value = static_cast<int>(negative ? -v : v);
  return true;
}
}  // namespace

bool open_prosite_file(const std::string& path, std::vector<s_prosite*>& patterns,
                       const std::vector<s_sequence*>& sequences, prosite_instances& instances, error_form form) {
  input_file in;
  if (!open_input(in, path, ".tab", line_ends::kept, form)) return false;
  std::cout << "Reading prosite input file " << path << "..." << '\n' << std::flush;
  read_prosite(in, sequences, instances, patterns);
  return true;
}

int read_prosite(std::istream& in, const std::vector<s_sequence*>& sequences, prosite_instances& instances,
                 std::vector<s_prosite*>& patterns) {
  name_index proteins;
  for (std::size_t i = 0; i < sequences.size(); ++i) proteins.add(sequences[i]->name, static_cast<int>(i));
  name_index names;
  const std::size_t first_pattern = patterns.size();
  const int num_sequences = static_cast<int>(sequences.size());
  std::string line;
  std::string fields[4];
  while (std::getline(in, line)) {
    const int found = split_fields(line, fields);
    if (found == 0) continue;
    int start = 0, end = 0;
    // A malformed line ends the whole reading rather than being skipped.
    if (found < 4 || !parse_position(fields[1], start) || !parse_position(fields[2], end)) break;
    const int protein = proteins.find(fields[0], num_sequences);
    if (protein == num_sequences) {
      std::cout << fields[0] << " was not found." << '\n';
      continue;
    }
    const int created = static_cast<int>(patterns.size() - first_pattern);
    // created is both the count of records made so far and the id the next new name gets, since
    // names.find returns it for an absent name.
    int pattern = names.find(fields[3], created);
    if (pattern == created) {
      s_prosite* record = new s_prosite;
      record->name = fields[3];
      patterns.push_back(record);
      names.add(fields[3], created);
    }
    // instances must already hold one list per sequence, indexed like the array.
    std::vector<s_prosite_instance>& list = instances[static_cast<std::size_t>(protein)];
    // At 1000 hits a protein's further hits are dropped, though a new pattern record has already
    // been created above.
    if (list.size() >= static_cast<std::size_t>(max_instances)) {
      std::cout << "WARNING: " << fields[0] << " has too many PROSITE matches." << '\n';
      continue;
    }
    // For example, "P1 5 12 PS00001" stores start 4 and end 11.
    list.push_back({patterns[first_pattern + static_cast<std::size_t>(pattern)], start - 1, end - 1});
  }
  return static_cast<int>(patterns.size() - first_pattern);
}

}  // namespace calvendo

/*
 * Splits a FASTA stream into named records of residue masks, leaving the alphabet, the record
 * store and the length cap to the caller's fasta_rule; open is called at each header and close
 * once that record ends.
 */
#include "sequence/fasta_records.h"

#include <iostream>

#include "common/records.h"

void read_fasta_records(std::istream& in, const fasta_rule& rule) {
  const std::size_t limit = static_cast<std::size_t>(rule.residue_limit);
  std::vector<residue_mask> buffer;
  bool reading = false;  // a record of this stream is open
  std::string name;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      // The previous record is closed before the next one opens, so each successful open is
      // followed by exactly one close.
      if (reading) rule.close(buffer);
      reading = false;
      name = header_name(line);
      if (!rule.open(name)) {
        std::cout << "WARNING: More than " << max_records << " sequences were found. The rest of the file will be ignored."
                  << '\n';
        return;
      }
      buffer.clear();
      reading = true;
      continue;
    }
    if (!reading || line.empty()) continue;
    for (char c : line) {
      // Checked before each character, so every further line of an overlong record prints the
      // warning again and drops all its characters.
      if (buffer.size() >= limit) {
        std::cout << "WARNING: " << name << " is too long. Sequence will be shortened to " << rule.residue_limit
                  << " characters." << '\n';
        break;
      }
      residue_mask mask = rule.code(c);
      if (mask == 0) {
        std::cout << "WARNING: " << name << " contains illegal characters. Illegal characters will be treated as X."
                  << '\n';
        mask = rule.illegal_mask;
      }
      buffer.push_back(mask);
    }
  }
  if (reading) rule.close(buffer);
}

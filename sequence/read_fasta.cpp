#include "sequence/read_fasta.h"

#include <iostream>
#include <string>

#include "common/misc.h"
#include "common/records.h"
#include "sequence/misc.h"

namespace {
void finalise(s_sequence* open, const std::vector<residue_mask>& buffer) {
  if (open == nullptr) return;
  open->residues.assign(buffer.begin(), buffer.end());
  open->length = static_cast<int>(buffer.size());
}
}  // namespace

int read_FASTA(std::istream& in, std::vector<s_sequence*>& sequences, int kind, int residue_limit) {
  const bool amino_acids = kind == sequence_protein;
  const residue_mask any = amino_acids ? aa_mask_any : base_mask_any;
  const std::size_t limit = static_cast<std::size_t>(residue_limit);
  std::vector<residue_mask> buffer;
  s_sequence* open = nullptr;  // only records opened by this call are finalised here
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      finalise(open, buffer);
      open = nullptr;
      if (sequences.size() >= static_cast<std::size_t>(max_records)) {
        std::cout << "WARNING: More than " << max_records << " sequences were found. The rest of the file will be ignored."
                  << '\n';
        return static_cast<int>(sequences.size());
      }
      open = new s_sequence;
      open->name = header_name(line);
      open->kind = kind;
      sequences.push_back(open);
      buffer.clear();
      continue;
    }
    if (open == nullptr || line.empty()) continue;
    for (char c : line) {
      if (buffer.size() >= limit) {
        std::cout << "WARNING: " << open->name << " is too long. Sequence will be shortened to " << residue_limit
                  << " characters." << '\n';
        break;
      }
      residue_mask mask = amino_acids ? get_aa_id(c) : get_base_id(c);
      if (mask == 0) {
        std::cout << "WARNING: " << open->name
                  << " contains illegal characters. Illegal characters will be treated as X." << '\n';
        mask = any;
      }
      buffer.push_back(mask);
    }
  }
  finalise(open, buffer);
  return static_cast<int>(sequences.size());
}

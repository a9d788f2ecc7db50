#include "discovery/read_fasta.h"

#include <iostream>
#include <string>

#include "common/misc.h"
#include "common/records.h"
#include "sequence/misc.h"

bool copy_protein(std::vector<s_protein*>& proteins, const std::vector<residue_mask>& buffer, bool pseudogene) {
  if (proteins.empty()) return true;
  if (pseudogene) {
    delete proteins.back();
    proteins.pop_back();
    return false;
  }
  s_protein* protein = proteins.back();
  protein->residues = buffer;
  protein->length = static_cast<int>(buffer.size());
  return true;
}

int read_FASTA(std::istream& in, std::vector<s_protein*>& proteins) {
  std::vector<residue_mask> buffer;
  buffer.reserve(max_protein_length);
  bool open = false;  // a record of this file is being read
  bool pseudogene = false;
  int num_pseudogenes = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      if (open && !copy_protein(proteins, buffer, pseudogene)) ++num_pseudogenes;
      open = false;
      pseudogene = false;
      if (static_cast<int>(proteins.size()) >= max_records) {
        std::cout << "WARNING: More than " << max_records << " sequences were found. The rest of the file will be ignored.\n";
        break;
      }
      s_protein* protein = new s_protein;
      protein->name = header_name(line);
      proteins.push_back(protein);
      buffer.clear();
      open = true;
      continue;
    }
    if (!open || line.empty()) continue;
    const std::string& name = proteins.back()->name;
    for (char c : line) {
      if (static_cast<int>(buffer.size()) >= max_protein_length) {
        std::cout << "WARNING: " << name << " is too long. Sequence will be shortened to " << max_protein_length
                  << " characters.\n";
        break;
      }
      residue_mask mask = code_aa(c);
      if (mask == 0) {
        if (c == '*') {
          pseudogene = true;
        } else {
          std::cout << "WARNING: " << name << " contains illegal characters. Illegal characters will be treated as X.\n";
          mask = aa_mask_any;
        }
      }
      buffer.push_back(mask);
    }
  }
  if (open && !copy_protein(proteins, buffer, pseudogene)) ++num_pseudogenes;
  std::cout << num_pseudogenes << " sequences belonged to pseudogenes and were ignored.\n";
  return static_cast<int>(proteins.size());
}

/*
 * Maps residue letters to bit masks, amino acids through a table giving bit i to letter i of
 * lcl_aa_templates and nucleotides through a switch with one bit each, and maps NOA type words to
 * element type codes.
 */
#include "sequence/misc.h"

#include <iostream>

const char lcl_aa_templates[21] = "ARNDCQEGHILKMFPSTWYV";

namespace {
const char lcl_Asx = 'B';
const char lcl_Glx = 'Z';
const char lcl_Xaa = 'X';

struct aa_table {
  // Indexed by the character as unsigned char; a zero entry means unrecognized, so lowercase
  // amino-acid letters code as 0.
  residue_mask code[256] = {};
  aa_table() {
    for (int i = 0; i < 20; ++i) code[static_cast<unsigned char>(lcl_aa_templates[i])] = residue_mask(1) << i;
    code[static_cast<unsigned char>(lcl_Asx)] = aa_mask_asx;
    code[static_cast<unsigned char>(lcl_Glx)] = aa_mask_glx;
    code[static_cast<unsigned char>(lcl_Xaa)] = aa_mask_any;
    code[static_cast<unsigned char>('.')] = aa_mask_any;
  }
};
const aa_table lcl_aa_table;
}  // namespace

residue_mask code_aa(char c) { return lcl_aa_table.code[static_cast<unsigned char>(c)]; }

residue_mask get_aa_id(char c) {
  residue_mask mask = code_aa(c);
  if (mask == 0) std::cout << "WARNING: Amino acid " << c << " was not recognized." << '\n';
  return mask;
}

residue_mask get_base_id(char c) {
  switch (c) {
    case 'T': case 't': case 'U': case 'u': return 1;
    case 'C': case 'c': return 2;
    case 'G': case 'g': return 4;
    case 'A': case 'a': return 8;
    case 'N': case '.': return base_mask_any;
    default:
      std::cout << "WARNING: Nucleotide " << c << " was not recognized." << '\n';
      return 0;
  }
}

residue_mask complement_base(residue_mask mask) {
  // Swaps bit 0 with bit 3 and bit 1 with bit 2: A|C (10) becomes T|G (5).
  return ((mask & 1) << 3) | ((mask & 2) << 1) | ((mask & 4) >> 1) | ((mask & 8) >> 3);
}

// Matching is exact and case-sensitive.
unsigned char get_element_type(const std::string& word) {
  if (word == "5'MOTIF") return element_5motif;
  if (word == "3'MOTIF") return element_3motif;
  if (word == "PMOTIF") return element_pmotif;
  return element_other;
}

// Reading a motif expression ("A.[ST]") into position masks.
#pragma once

#include <string>
#include <vector>

#include "common/misc.h"

// A converted motif of Brastowel and Calvendo.
struct s_motif {
  std::vector<residue_mask> masks;  // one per position; empty until a conversion succeeds
  int length = 0;
  unsigned char kind = 0;  // element type the motif was converted with (Brastowel)
};

constexpr int brastowel_motif_limit = 10000;
constexpr int calvendo_motif_limit = 100000;

// Brastowel: the alphabet of the element type (3 amino acids, else nucleotides), 10000 positions.
bool convert_to_motif(s_motif& motif, const std::string& text, unsigned char type);
// Calvendo: always amino acids, 100000 positions, no kind.
bool convert_to_motif(s_motif& motif, const std::string& text);

// A sequence read from a FASTA file: protein, 5' UTR or 3' UTR.
#pragma once

#include <string>
#include <vector>

#include "common/misc.h"

struct s_sequence {
  std::string name;  // header text after '>' up to the first blank, '|', ',' or ';'; may be empty
  std::vector<residue_mask> residues;  // exactly length entries
  int length = 0;
  int kind = 0;  // sequence_protein, sequence_5utr or sequence_3utr: selects alphabet and motifs
};

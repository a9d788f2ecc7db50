// Tessorwind's protein record.
#pragma once

#include <string>
#include <vector>

#include "common/misc.h"
#include "ontology/membership_codes.h"

namespace tessorwind {

struct s_protein {
  std::string name;
  std::vector<residue_mask> residues;
  int length = 0;
  unsigned char motif_present = 0;
  membership_codes membership;  // one status code per category
  int num_direct = 0;
  unsigned char in_gstd = 0;
};

}  // namespace tessorwind

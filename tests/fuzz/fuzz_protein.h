// The smallest protein record the ontology readers accept.
#pragma once

#include <string>
#include <vector>

#include "ontology/membership_codes.h"

struct fuzz_protein {
  std::string name;
  membership_codes membership;
  int num_direct = 0;
  unsigned char in_gstd = 0;
};

// The smallest protein record the ontology readers accept.
#pragma once

#include <string>
#include <vector>

struct fuzz_protein {
  std::string name;
  std::vector<signed char> membership;
  int num_direct = 0;
  unsigned char in_gstd = 0;
};

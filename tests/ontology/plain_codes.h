// Membership codes from and to plain lists of codes, as the tests build and check proteins.
#pragma once

#include <cstddef>
#include <vector>

#include "ontology/membership_codes.h"

inline membership_codes packed_codes(const std::vector<signed char>& codes) {
  membership_codes packed;
  packed.assign(codes.size(), 0);
  for (std::size_t c = 0; c < codes.size(); ++c) packed.set(c, codes[c]);
  return packed;
}

inline std::vector<signed char> plain_codes(const membership_codes& packed) {
  std::vector<signed char> codes(packed.size());
  for (std::size_t c = 0; c < codes.size(); ++c) codes[c] = packed[c];
  return codes;
}

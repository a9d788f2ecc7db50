// Lumiquex's records of the SE file: proteins and the sequence elements they carry.
#pragma once

#include <string>
#include <vector>

#include "ontology/membership_codes.h"

namespace lumiquex {

struct s_protein {
  std::string name;
  membership_codes membership;  // one status code per category
  int num_direct = 0;
  std::vector<unsigned char> has_element;  // 1 where the protein carries the element of that index
  int num_elements = 0;
  std::vector<double> ratios;  // likelihood ratio per entry of the classifier in hand
  double likelihood = 1.0;
  double fp = 0;
};

struct s_element {
  std::string name;
  int num_proteins = 0;
};

// Capacity of the element array.
constexpr int max_elements = 10000;

}  // namespace lumiquex

// The SE reader: two passes over the open file, elements first, then proteins and their flags.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "classifier/protein.h"

namespace lumiquex {

// First pass: appends the distinct element names of accepted rows. On success the stream is
// rewound with its state cleared. An empty or absent method accepts every row.
bool prepare_elements(std::istream& in, std::vector<s_element*>& elements, const std::string* method);
// Both passes; prints the expected element count between them.
bool read_elements(std::istream& in, std::vector<s_protein*>& proteins, std::vector<s_element*>& elements,
                   const std::string* method);

}  // namespace lumiquex

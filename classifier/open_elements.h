// Opens and reads the SE file into Lumiquex's proteins and elements.
#pragma once

#include <string>
#include <vector>

#include "common/open_read.h"
#include "classifier/protein.h"

namespace lumiquex {

// Nonzero when at least one protein and one element were read.
int open_elements(const std::string& name, std::vector<s_protein*>& proteins, std::vector<s_element*>& elements,
                  error_form form);

}  // namespace lumiquex

// Reads a classifier file back and applies each of its category blocks to the proteins.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "classifier/allocate_statistics.h"
#include "classifier/protein.h"

namespace lumiquex {

// Writes the prediction table: its header, then per applied block the proteins, in array order,
// whose likelihood reaches the block's cutoff. A block is applied when it has a cutoff of 0 or
// more and only is empty or its name.
void read_and_apply_classifiers(std::istream& in, std::ostream& predictions, const std::vector<s_category*>& categories,
                                std::vector<s_protein*>& proteins, const std::vector<s_element*>& elements,
                                const std::string& only);

}  // namespace lumiquex

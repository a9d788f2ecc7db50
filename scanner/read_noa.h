// Brastowel's NOA reading rule, handed to open_element_file.
#pragma once

#include <istream>
#include <vector>

#include "sequence/element.h"

namespace brastowel {

// Every element line is kept; the name of an element of a motif type is converted with that
// type's alphabet. Appends the elements of the stream and returns the new count.
int read_elements(std::istream& in, std::vector<s_element*>& elements);

}  // namespace brastowel

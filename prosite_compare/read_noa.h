// Calvendo's NOA reading rule, handed to open_element_file.
#pragma once

#include <istream>
#include <vector>

#include "sequence/element.h"

namespace calvendo {

// A name read before (in the array or earlier in the file) is skipped with its line; only PMOTIF
// elements get a motif, in amino acids. Appends the elements of the stream and returns the new count.
int read_elements(std::istream& in, std::vector<s_element*>& elements);

}  // namespace calvendo

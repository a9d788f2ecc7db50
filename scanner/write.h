// The SE file: one NULL row per sequence, then one row per element and carrying sequence.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

#include "scanner/search_motif.h"
#include "sequence/element.h"
#include "sequence/sequence.h"

namespace brastowel {

// Rows are written block by block, as soon as the search of a block of elements ends (block_bytes
// as in carrier_search).
void write_output(std::ostream& out, const std::vector<s_sequence*>& sequences,
                  const std::vector<s_element*>& elements, std::size_t block_bytes = carrier_block_bytes);

}  // namespace brastowel

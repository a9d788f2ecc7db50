// The plain scan that the program's search must reproduce: every element, every sequence of its
// kind, every start, stopping at the first match.
#pragma once

#include <ostream>
#include <vector>

#include "sequence/element.h"
#include "sequence/sequence.h"

namespace brastowel {

int is_motif_present(const s_sequence& sequence, const s_motif& motif);
void write_output_direct(std::ostream& out, const std::vector<s_sequence*>& sequences,
                         const std::vector<s_element*>& elements);

}  // namespace brastowel

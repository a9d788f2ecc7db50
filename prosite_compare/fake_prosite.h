// Patterns made from the motifs themselves when no PROSITE input file is given.
#pragma once

#include <vector>

#include "prosite_compare/prosite.h"
#include "sequence/element.h"
#include "sequence/sequence.h"

namespace calvendo {

// One pattern per element, named after it, whose hits are the motif's matches in the proteins
// (none for an element without a motif). Returns the number of patterns created.
int prosite_from_motifs(const std::vector<s_sequence*>& sequences, prosite_instances& instances,
                        std::vector<s_prosite*>& patterns, const std::vector<s_element*>& elements);

}  // namespace calvendo

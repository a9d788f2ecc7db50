// Reverse complements of 5' UTR sequences, which are searched on both strands.
#pragma once

#include <vector>

#include "sequence/sequence.h"

// A new record under the same name whose residues are the complements in reverse order.
s_sequence* create_revcomplement(const s_sequence& sequence);
// Appends the reverse complement of every 5' UTR sequence, in the order of their sources, while
// the array holds fewer than max_records records. Returns the new count.
int create_revcomplements(std::vector<s_sequence*>& sequences);

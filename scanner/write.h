// The SE file: one NULL row per sequence, then one row per element and carrying sequence.
#pragma once

#include <ostream>
#include <vector>

#include "sequence/element.h"
#include "sequence/sequence.h"

// Rows of one element: its carriers, sequence indices in array order.
void write_motif_instances(std::ostream& out, const std::vector<s_sequence*>& sequences, const s_element& element,
                           const std::vector<int>& carriers);
void write_output(std::ostream& out, const std::vector<s_sequence*>& sequences,
                  const std::vector<s_element*>& elements);

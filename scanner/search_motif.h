// Which sequences carry each motif of the element list: presence only.
#pragma once

#include <vector>

#include "sequence/element.h"
#include "sequence/sequence.h"

struct motif_carriers {
  // Per element: its distinct motif (same kind and masks share one), or -1 when it is not searched.
  std::vector<int> motif_of;
  // Per distinct motif: the indices of the sequences of its kind that carry it, in array order.
  std::vector<std::vector<int>> sequences;
};

// A motif is searched when its element has a type other than OTHER and a converted motif; it is
// present in a sequence of its kind when it matches the sequence at some start.
motif_carriers find_motif_carriers(const std::vector<s_sequence*>& sequences, const std::vector<s_element*>& elements);

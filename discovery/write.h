// Tessorwind's result writers: motif expressions, the motif table, the SE file and the NOA file.
#pragma once

#include <ostream>
#include <vector>

#include "common/misc.h"
#include "discovery/motif.h"
#include "discovery/protein.h"
#include "ontology/records.h"

namespace tessorwind {

// One motif position: "." for the wildcard, a letter, "[..]" for a set, "?" for nothing.
void write_AA(std::ostream& stream, residue_mask mask);
void write_motif(std::ostream& stream, const residue_mask* masks, int length);

// Each writes its header and the first count entries of the list.
void write_motifs(std::ostream& stream, const std::vector<s_motif*>& motifs, int count,
                  const std::vector<s_category*>& categories);
void write_se(std::ostream& stream, const std::vector<s_motif*>& motifs, int count,
              const std::vector<s_protein*>& proteins);
void write_noa(std::ostream& stream, const std::vector<s_motif*>& motifs, int count);

}  // namespace tessorwind

// The search and the SE writer done the direct way: every candidate matched against every window
// of every gold-standard protein, every table counted over all proteins, and the result list kept
// in an array whose entries shift on insertion. The reference that the fast code must equal.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "discovery/calculations.h"
#include "discovery/motif.h"
#include "discovery/protein.h"

namespace literal {

bool is_motif_present(const residue_mask* masks, int length, const tessorwind::s_protein& protein, int bound);
void profile_motif(const residue_mask* masks, int length, std::vector<tessorwind::s_protein*>& proteins);
double calculate_enrichment(const std::vector<tessorwind::s_protein*>& proteins, int category, int table[2][2]);

// Takes what the fast search takes, so that a test or bench runs either.
int find_enriched_motifs(std::vector<tessorwind::s_protein*>& proteins, int num_categories,
                         const tessorwind::search_settings& settings, std::vector<tessorwind::s_motif*>& motifs);

void write_se(std::ostream& stream, const std::vector<tessorwind::s_motif*>& motifs, int count,
              const std::vector<tessorwind::s_protein*>& proteins);

}  // namespace literal

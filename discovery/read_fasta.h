// Tessorwind's protein FASTA reader: residue masks per protein, pseudogenes dropped.
#pragma once

#include <istream>
#include <vector>

#include "discovery/protein.h"

namespace tessorwind {

// Longest protein kept; residues after it are dropped with a warning.
constexpr int max_protein_length = 30000;

// Reads the whole stream into proteins (from the first free slot) and returns their count. A
// protein with a '*' among its kept residues is a pseudogene: it is dropped and counted in
// "<n> sequences belonged to pseudogenes and were ignored.".
int read_FASTA(std::istream& in, std::vector<s_protein*>& proteins);

}  // namespace tessorwind

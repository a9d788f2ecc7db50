// Tessorwind's protein FASTA reader: residue masks per protein, pseudogenes dropped.
#pragma once

#include <istream>
#include <vector>

#include "discovery/protein.h"

// Longest protein kept; residues after it are dropped with a warning.
constexpr int max_protein_length = 30000;

// Reads the whole stream into proteins (from the first free slot) and returns their count.
int read_FASTA(std::istream& in, std::vector<s_protein*>& proteins);

// Finalises the last protein of the array from buffer; false when it was a pseudogene and was
// deleted.
bool copy_protein(std::vector<s_protein*>& proteins, const std::vector<residue_mask>& buffer, bool pseudogene);

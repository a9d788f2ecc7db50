// FASTA reader of Brastowel and Calvendo.
#pragma once

#include <istream>
#include <vector>

#include "sequence/sequence.h"

// Residues kept per sequence; the rest of a longer sequence is dropped with a warning.
constexpr int brastowel_residue_limit = 10000;
constexpr int calvendo_residue_limit = 100000;

// Appends the file's sequences behind those already in the array, all of the given kind
// (sequence_protein codes amino acids, the UTR kinds nucleotides); stops at max_records records.
// Returns the new count.
int read_FASTA(std::istream& in, std::vector<s_sequence*>& sequences, int kind, int residue_limit);

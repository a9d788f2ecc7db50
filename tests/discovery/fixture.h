// Proteins built in memory for the search and writer tests.
#pragma once

#include <string>
#include <vector>

#include "discovery/motif.h"
#include "discovery/protein.h"

// Residues coded as the reader codes them (letters, B, Z, X; anything else X).
tessorwind::s_protein* make_protein(const std::string& name, const std::string& residues,
                        const std::vector<signed char>& membership);
// num_direct and in_gstd as the size filter leaves them.
void set_gold_standard(std::vector<tessorwind::s_protein*>& proteins);

// The lines of text that hold part.
std::vector<std::string> lines_with(const std::string& text, const std::string& part);
// The motif expression of every "was added to the list" line.
std::vector<std::string> added_motifs(const std::string& console);

std::string motif_text(const tessorwind::s_motif& m);

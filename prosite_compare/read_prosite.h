// The PROSITE input file: pattern hits as ps_scan writes them in its 'pff' format.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "prosite_compare/prosite.h"
#include "sequence/sequence.h"

namespace calvendo {

// Opens path (or path.tab), prints "Reading prosite input file <path>..." and reads it with
// read_prosite. False when the file cannot be opened.
bool open_prosite_file(const std::string& path, std::vector<s_prosite*>& patterns,
                       const std::vector<s_sequence*>& sequences, prosite_instances& instances, error_form form);

// One hit per line: protein, first and last residue (from 1), pattern name; further fields (the
// scores of profile hits) are ignored and blank lines skipped. A line with fewer than four
// fields or a position that is not an integer ends the reading. Returns the patterns created,
// in the order of their first hit on a protein of the FASTA file.
int read_prosite(std::istream& in, const std::vector<s_sequence*>& sequences, prosite_instances& instances,
                 std::vector<s_prosite*>& patterns);

}  // namespace calvendo

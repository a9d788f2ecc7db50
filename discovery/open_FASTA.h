// Opening of Tessorwind's protein FASTA file.
#pragma once

#include <string>
#include <vector>

#include "common/open_read.h"
#include "discovery/protein.h"

namespace tessorwind {

// Reads name (else name + ".fasta") into proteins; true when at least one protein was kept.
bool open_FASTA(const std::string& name, std::vector<s_protein*>& proteins, error_form form);

}  // namespace tessorwind

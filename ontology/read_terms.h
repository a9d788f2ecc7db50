// Accessions of the graph path terms from the GO MySQL term table.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "ontology/records.h"

// Opens path (else path + ".txt") and completes the terms already read.
bool open_terms(const std::string& path, std::vector<s_term*>& terms, error_form form);
void read_terms(std::istream& in, std::vector<s_term*>& terms);

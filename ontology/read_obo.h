// The term hierarchy from an OBO file.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "ontology/records.h"

// Opens name (else name + ".obo"), reads it from an empty term array and reports the count.
bool open_obo(const std::string& name, std::vector<s_term*>& terms, error_form form);
void read_obo(std::istream& in, std::vector<s_term*>& terms);

// The term hierarchy from the GO MySQL graph path table.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "ontology/records.h"

// Opens path (else path + ".txt"), reads it from an empty term array and reports the count.
bool open_graph_path(const std::string& path, std::vector<s_term*>& terms, error_form form);
void read_graph_path(std::istream& in, std::vector<s_term*>& terms);

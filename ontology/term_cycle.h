// The walks over the term hierarchy need parent links without cycles.
#pragma once

#include <vector>

#include "ontology/records.h"

bool has_cycle(const std::vector<s_term*>& terms);

// Opens a classifier file written by a training run and applies it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/open_read.h"
#include "classifier/protein.h"
#include "ontology/records.h"

namespace lumiquex {

// False only when the file cannot be opened.
bool open_classifier(const std::string& name, std::ostream& predictions, const std::vector<s_category*>& categories,
                     std::vector<s_protein*>& proteins, const std::vector<s_element*>& elements,
                     const std::string& only, error_form form);

}  // namespace lumiquex
